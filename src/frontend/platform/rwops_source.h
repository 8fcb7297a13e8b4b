// The window's assets. From a folder (a desktop) it reads exactly as the simulator and the
// checker do (read_plain_file: regular files only, a non-blocking open, each kind's cap); from
// a package (the APK's own assets on Android, through SDL_RWops, where SDL_RWFromFile reads a
// relative name from the package) it keeps the same cap and gives the same lines. `base` goes
// in front of every name: the assets folder and a '/' on a desktop, nothing on Android.
#pragma once

#include <string>

#include "engine/asset_source.h"

namespace kairon::frontend {

class rwops_source final : public kairon::asset_source {
public:
#ifdef __ANDROID__
    static constexpr bool k_packaged = true;
#else
    static constexpr bool k_packaged = false;
#endif
    explicit rwops_source(std::string base, bool packaged = k_packaged)
        : m_base(std::move(base)), m_packaged(packaged) {}
    std::optional<std::string> try_read(const std::string& name) const override;
    std::string where(const std::string& name) const override {
        return m_base + name;
    }

private:
    std::optional<std::string> read_packaged(const std::string& name) const;

    std::string m_base;
    bool m_packaged;
};

}  // namespace kairon::frontend
