// Platform services the engine defines and the front-end or the simulator implements: the
// mobile ads SDK and the system browser. The headless versions only report what was asked of
// them to the world's observers (the `ads` and `url` trace lines).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kairon {

enum class banner_size { standard };
enum class banner_position { top };

struct ad_request {};  // nothing added: no keywords, targeting or extras

class ads_service {
public:
    using banner_id = int;
    virtual ~ads_service() = default;
    // Starts the SDK; `done` receives the initialisation status, maybe later, maybe never.
    virtual void initialise(std::function<void(std::string_view status)> done) = 0;
    virtual banner_id create_banner(std::string_view unit, banner_size size,
                                    banner_position position) = 0;
    virtual void load(banner_id banner, const ad_request& request) = 0;
    virtual void destroy(banner_id banner) = 0;
};

class browser {
public:
    virtual ~browser() = default;
    // Opens a web address as given, never through a shell.
    virtual void open_url(std::string_view address) = 0;
};

class world;

// Headless ads: reports `init`, `create UNIT top standard`, `load` and `destroy`.
class headless_ads : public ads_service {
public:
    explicit headless_ads(world& w) : m_world(w) {}
    void initialise(std::function<void(std::string_view)> done) override;
    banner_id create_banner(std::string_view unit, banner_size size,
                            banner_position position) override;
    void load(banner_id banner, const ad_request& request) override;
    void destroy(banner_id banner) override;
    int live_banners() const { return m_live; }

private:
    world& m_world;
    int m_next = 1;
    int m_live = 0;
};

// Headless browser: reports the address.
class headless_browser : public browser {
public:
    explicit headless_browser(world& w) : m_world(w) {}
    void open_url(std::string_view address) override;

private:
    world& m_world;
};

}  // namespace kairon
