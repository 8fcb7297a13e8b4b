// A screenshot asked for when the window opened (kairon play --screenshot FILE --frames N):
// the picture after the Nth logic frame, saved once; the session ends with it. A session that
// ends before then has failed to take it, and says so.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "frontend/render/screen.h"

namespace kairon::frontend {

class screenshot {
public:
    // No file: none is wanted. `frames` below 1 count as 1.
    screenshot(std::string file, int frames) : m_file(std::move(file)), m_frames(frames) {}

    // The picture on the screen now is the one wanted.
    bool due(std::uint64_t frames_run) const;
    // Saves the screen's picture; false, with one line on `err`, when it could not be saved.
    bool take(screen& s, std::ostream& err);
    // Wanted and never taken: one line on `err`.
    bool missed(std::ostream& err) const;

private:
    std::string m_file;
    int m_frames;
    bool m_taken = false;
};

}  // namespace kairon::frontend
