#include "frontend/platform/rwops_source.h"

#include <SDL.h>

#include "engine/json_reader.h"

namespace kairon::frontend {

std::optional<std::string> rwops_source::try_read(const std::string& name) const {
    if (!m_packaged) return read_plain_file(where(name), asset_cap(name));
    return read_packaged(name);
}

std::optional<std::string> rwops_source::read_packaged(const std::string& name) const {
    // SDL says no more than that the file did not open; inside an APK that means it is not
    // there, which is what a missing file is everywhere else too.
    SDL_RWops* rw = SDL_RWFromFile(where(name).c_str(), "rb");
    if (!rw) return std::nullopt;
    struct closer {
        SDL_RWops* rw;
        ~closer() { SDL_RWclose(rw); }
    } closing{rw};
    const std::size_t cap = asset_cap(name);
    const Sint64 size = SDL_RWsize(rw);
    if (size > static_cast<Sint64>(cap)) throw load_error(where(name), "", larger_than(cap));
    std::string out;
    if (size > 0) out.reserve(static_cast<std::size_t>(size));
    char buf[65536];
    std::size_t n;
    // Never more than the cap, whatever the size said: a stream without one ends here too.
    while ((n = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) {
        if (out.size() + n > cap) throw load_error(where(name), "", larger_than(cap));
        out.append(buf, n);
    }
    // SDL_RWread gives 0 at the end and on an error alike: a short read is the error.
    if (size >= 0 && static_cast<Sint64>(out.size()) != size)
        throw load_error(where(name), "",
                         "cannot read the file (" + std::to_string(out.size()) + " of " +
                             std::to_string(size) + " bytes)");
    return out;
}

}  // namespace kairon::frontend
