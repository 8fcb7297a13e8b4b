/*
 * Keeps a copy of the settings and progress that another thread can write out when the app leaves
 * the screen. keep refreshes the copy, and the SDL watch calls save_now, which writes it through
 * locked_storage. One mutex guards the copy, another the storage.
 */
#include "frontend/platform/background_save.h"

#include <sstream>

namespace kairon::frontend {

std::optional<std::string> locked_storage::read(const std::string& name, std::string& why) {
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_inner.read(name, why);
}

bool locked_storage::write(const std::string& name, const std::string& text, std::string& why) {
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_inner.write(name, text, why);
}

bool locked_storage::remove(const std::string& name, std::string& why) {
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_inner.remove(name, why);
}

bool locked_storage::keep_aside(const std::string& name, std::string& kept_as, std::string& why) {
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_inner.keep_aside(name, kept_as, why);
}

background_save::background_save(storage* store) {
    if (!store) return;
    // The store must exist before the watch is added, as an event may arrive on another thread at
    // once.
    m_store.emplace(*store);
    SDL_AddEventWatch(&background_save::watch, this);
}

background_save::~background_save() {
    if (m_store) SDL_DelEventWatch(&background_save::watch, this);
}

void background_save::keep(const settings& s, const progress& p) {
    const std::lock_guard<std::mutex> hold(m_lock);
    // m_kept is tested too, so a first call with values equal to the defaults still counts as
    // kept.
    if (m_kept && m_settings == s && m_progress == p) return;
    m_settings = s;
    m_progress = p;
    m_kept = true;
}

void background_save::save_now() {
    if (!m_store) return;
    settings s;
    progress p;
    {
        // Held only while copying, so keep on the game's thread never waits for the writing below.
        const std::lock_guard<std::mutex> hold(m_lock);
        if (!m_kept) return;
        s = m_settings;
        p = m_progress;
        ++m_saves;
    }
    std::ostringstream warn;
    save_settings(*m_store, s, warn);
    save_progress(*m_store, p, warn);
    if (!warn.str().empty()) SDL_Log("%s", warn.str().c_str());
}

// Called by SDL for every event as it is sent, on the sender's thread: only two are ours.
int SDLCALL background_save::watch(void* self, SDL_Event* e) {
    if (e->type == SDL_APP_WILLENTERBACKGROUND || e->type == SDL_APP_TERMINATING)
        static_cast<background_save*>(self)->save_now();
    return 0;
}

}  // namespace kairon::frontend
