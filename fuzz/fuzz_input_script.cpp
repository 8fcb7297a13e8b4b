// libFuzzer target: input script files (see checks.h).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/checks.h"

// The bytes go to the check unaltered. A non-empty answer is a fault, and the abort is what makes
// libFuzzer record the input as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault =
        kairon::fuzz::check_input_script({reinterpret_cast<const char*>(data), size});
    if (!fault.empty()) {
        std::fprintf(stderr, "fuzz_input_script: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
