// The window's assets, read through SDL_RWops: plain files on a desktop, the APK's own assets
// on Android (where SDL_RWFromFile reads a relative name from the package). `base` goes in
// front of every name: the assets folder and a '/' on a desktop, nothing on Android.
#pragma once

#include <string>

#include "engine/asset_source.h"

namespace kairon::frontend {

class rwops_source final : public kairon::asset_source {
public:
    explicit rwops_source(std::string base) : m_base(std::move(base)) {}
    std::optional<std::string> try_read(const std::string& name) const override;
    std::string where(const std::string& name) const override { return m_base + name; }

private:
    std::string m_base;
};

}  // namespace kairon::frontend
