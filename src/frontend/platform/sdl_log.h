// A stream whose lines go to SDL_Log: on Android they reach logcat, where a phone's errors can
// be read; on a desktop, standard error.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace kairon::frontend {

class sdl_log_stream : public std::ostream {
public:
    sdl_log_stream() : std::ostream(&m_buf) {}

private:
    class line_buf : public std::streambuf {
    protected:
        int overflow(int c) override;
        int sync() override;

    private:
        std::string m_line;
    };
    line_buf m_buf;
};

}  // namespace kairon::frontend
