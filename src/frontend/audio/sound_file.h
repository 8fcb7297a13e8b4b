// Sound files: Ogg Vorbis, decoded by stb_vorbis (one public-domain header, compiled into the
// front-end), so the desktop, the browser and the phone decode them alike with no library to
// ship. A file becomes mono samples at the mixer's rate; a file that is not one the decoder
// reads, or is longer than a clip may be, gives no samples and a reason.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kairon::frontend {

constexpr std::size_t k_max_sound_bytes = 2u << 20;
constexpr double k_max_sound_seconds = 10;

// Mono samples at `sample_rate` (channels averaged, other rates resampled); false, with
// `why`, when the bytes are no Ogg Vorbis stream the decoder can read.
bool decode_vorbis(std::string_view bytes, int sample_rate, std::vector<float>& out,
                   std::string& why);

}  // namespace kairon::frontend
