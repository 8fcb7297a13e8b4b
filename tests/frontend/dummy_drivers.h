// SDL's dummy video and audio drivers for a test's length: a window and a sound device with
// no display and no speaker. What was set before comes back after, so tests run later in the
// same process still get the real ones.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace kairon::frontend {

class dummy_drivers {
public:
    dummy_drivers() {
        for (auto& [name, was] : m_saved)
            if (const char* v = std::getenv(name)) was = v;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~dummy_drivers() {
        for (const auto& [name, was] : m_saved)
            if (was)
                setenv(name, was->c_str(), 1);
            else
                unsetenv(name);
    }
    dummy_drivers(const dummy_drivers&) = delete;
    dummy_drivers& operator=(const dummy_drivers&) = delete;

private:
    std::pair<const char*, std::optional<std::string>> m_saved[2] = {{"SDL_VIDEODRIVER", {}},
                                                                     {"SDL_AUDIODRIVER", {}}};
};

}  // namespace kairon::frontend
