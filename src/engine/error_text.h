// Error text that stays one readable line whatever the input held. Readers quote names and
// values from files in their errors; here control characters and bytes that are not UTF-8
// become escapes (\n, \t, \xNN), and a text too long keeps its start and its end around "...",
// so a huge, multi-line or binary value can neither flood nor split the line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kairon {

std::string one_line(std::string_view text, std::size_t max_bytes = 480);

}  // namespace kairon
