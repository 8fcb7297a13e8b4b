// libFuzzer target: progress files (see frontend_checks.h).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/frontend_checks.h"

// Prints a non-empty answer before aborting, since the abort is what libFuzzer records as a crash;
// any other input returns 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault =
        kairon::fuzz::check_progress({reinterpret_cast<const char*>(data), size});
    if (!fault.empty()) {
        std::fprintf(stderr, "fuzz_progress: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
