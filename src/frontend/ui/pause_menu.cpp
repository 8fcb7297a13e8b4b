/*
 * Runs the menu over the game as a stack of pages, each a list of items and notes. build() turns
 * the top page and the current settings into text, item_rect() lays the items out, and both draw()
 * and the pointer's hit test use those rectangles, so what is seen is what is pressed. Events
 * enter at take(), which hands what an open menu needs to handle(); activate() then changes a
 * setting, changes page or returns a choice for the chooser to carry out. Whatever alters the
 * page, the settings or the key being bound must call build() again, or the old text stays.
 */
#include "frontend/ui/pause_menu.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"
#include "frontend/render/text.h"
#include "frontend/ui/credits.h"
#include "frontend/ui/how_to_play.h"
#include "frontend/ui/hud_view.h"

namespace kairon::frontend {
namespace {

// In design-grid pixels. The height is a floor, which item_height() raises where buttons must be
// larger.
constexpr float k_item_w = 520, k_item_h = 46, k_gap = 10;
constexpr float k_volume_step = 0.1f;

// Rounds to the nearest whole number, so a float lying just under 0.7 still reads "70%".
std::string percent(float v) {
    return std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
}
// An action that matches none of the four names gets the charged shot's label, so a new action
// needs its own line here.
say action_label(const std::string& a) {
    if (a == "left") return say::run_left;
    if (a == "right") return say::run_right;
    if (a == "jump") return say::jump;
    if (a == "strike") return say::strike_fire;
    return say::charged_shot_hold;
}

// The language after `code` in the Settings' round ("" is the system's own, shown as the
// language it picked).
std::string next_language(const std::string& code) {
    // A ring: en, pt, es, then en again through the modulo.
    const std::string order[] = {"en", "pt", "es"};
    for (std::size_t i = 0; i < 3; ++i)
        if (order[i] == code) return order[(i + 1) % 3];
    // A code outside the ring goes on as if it were English, to the language after it.
    return "pt";
}

}  // namespace

// Falls back to the scene's own id when the library lacks it or it has no display name, so an item
// always has a text.
std::string scene_title(const asset_library& assets, const std::string& scene) {
    auto it = assets.scenes.find(scene);
    if (it != assets.scenes.end() && !it->second->display_name.empty())
        return it->second->display_name;
    return scene;
}

// Dropping the old stack makes `first` the bottom page, and back() from there resumes the game
// rather than showing a page left from last time.
void pause_menu::open(page first) {
    m_open = true;
    m_stack.clear();
    go(first);
}

// The selection, the pending key and the refusal belong to the page being left. They are cleared
// before build(), which reads them for the new page's text.
void pause_menu::go(page p) {
    m_stack.push_back(p);
    m_selected = 0;
    m_binding.clear();
    m_refused.clear();
    build();
}

// The fallback is static so that the returned reference outlives the call.
const phrasebook& pause_menu::words() const {
    static const phrasebook english;
    return m_words ? *m_words : english;
}

// Labels are copies of the settings' values at this moment, not views of them. m_selected is kept,
// so the highlight stays on its row when a value changes; go() and back() reset it themselves.
void pause_menu::build() {
    m_items.clear();
    m_notes.clear();
    const phrasebook& w = words();
    auto on_off = [&](bool v) { return std::string(w(v ? say::on : say::off)); };
    auto flag = [&](say name, bool v, act what) {
        m_items.push_back({std::string(w(name)) + "   " + on_off(v), what, ""});
    };
    switch (current()) {
        case page::pause:
            m_items = {
                {w(say::resume), act::resume, ""},     {w(say::settings), act::settings, ""},
                {w(say::controls), act::controls, ""}, {w(say::how_to_play), act::how_to_play, ""},
                {w(say::credits), act::credits, ""},   {w(say::restart_scene), act::restart, ""},
                {w(say::title), act::title, ""},       {w(say::quit), act::quit, ""}};
            break;
        case page::settings:
            if (!m_settings) break;
            m_items = {{std::string(w(say::music_volume)) + "   < " +
                            percent(m_settings->music_volume) + " >",
                        act::music, ""},
                       {std::string(w(say::effects_volume)) + "   < " +
                            percent(m_settings->effects_volume) + " >",
                        act::effects, ""}};
            m_items.push_back(
                {std::string(w(say::language_setting)) + "   " + table_of(w.lang()).name,
                 act::language, ""});
            flag(say::vibration, m_settings->vibration, act::vibration);
            flag(say::fullscreen, m_settings->fullscreen, act::fullscreen);
            flag(say::health_number, m_settings->health_number, act::health_number);
            flag(say::jump_button, m_settings->jump_button, act::jump_button);
            flag(say::left_handed, m_settings->left_handed, act::left_handed);
            flag(say::screen_shake, m_settings->screen_shake, act::screen_shake);
            flag(say::reduced_flashing, m_settings->reduced_flashing, act::reduced_flashing);
            flag(say::high_contrast, m_settings->high_contrast, act::high_contrast);
            flag(say::ghost_setting, m_settings->ghost, act::ghost);
            m_items.push_back({w(say::back), act::back, ""});
            break;
        case page::controls:
            m_notes = {w(say::touch_note), w(say::controller_note)};
            // A phone is told about the on-screen pause button instead of the keyboard, and the
            // key rows below are left out for it.
            m_notes.push_back(w(m_touch_first ? say::pause_button_note : say::keyboard_note));
            if (!m_refused.empty()) m_notes.push_back(m_refused);
            if (m_settings && !m_touch_first)
                for (const char* a : k_actions) {
                    auto it = m_settings->controls.find(a);
                    // An action with no key in the settings still gets a row, with "?" for its
                    // key, so that one can be bound.
                    const std::string key = it != m_settings->controls.end() ? it->second : "?";
                    // The row being bound shows the prompt in place of its key. The action's name
                    // travels in the item's argument, where activate() finds it.
                    m_items.push_back({std::string(w(action_label(a))) + "   " +
                                           (m_binding == a ? w(say::press_a_key) : key),
                                       act::bind, a});
                }
            m_items.push_back({w(say::back), act::back, ""});
            break;
        case page::how_to_play:
            // The pictures are drawn over the page (how_to_play.h); only Back is an item.
            m_items.push_back({w(say::back), act::back, ""});
            break;
        case page::credits:
            m_notes.push_back(w(say::credits_note));
            for (const credit& c : k_credits)
                m_notes.push_back(std::string(c.what) + "  \u2014  " + c.licence);
            m_items.push_back({w(say::back), act::back, ""});
            break;
        case page::scenes:
            if (m_progress && m_assets)
                for (const char* campaign : {"story", "super"}) {
                    auto it = m_progress->reached.find(campaign);
                    if (it == m_progress->reached.end()) continue;
                    // A copy, so that sorting for display leaves the order in the player's
                    // progress as it was.
                    std::vector<std::string> list = it->second;
                    // Scenes are listed in the project's build order, whatever order they were
                    // reached in.
                    std::sort(list.begin(), list.end(),
                              [&](const std::string& a, const std::string& b) {
                                  return m_assets->project.build_index(a) <
                                         m_assets->project.build_index(b);
                              });
                    for (const std::string& s : list) {
                        auto best = m_progress->best.find(s);
                        m_items.push_back(
                            {scene_title(*m_assets, s) + (best != m_progress->best.end()
                                                              ? "   " + format_best(best->second)
                                                              : std::string()),
                             act::scene, s});
                        // The best run's row comes straight after its scene and carries the same
                        // scene name, so the two differ only in what they do.
                        if (m_has_run && m_has_run(s))
                            m_items.push_back(
                                {std::string("   ") + w(say::watch_best_run), act::watch, s});
                    }
                }
            // Must come before Back is added, since the list is never empty after that.
            if (m_items.empty()) m_notes = {w(say::no_scene_reached)};
            m_items.push_back({w(say::back), act::back, ""});
            break;
    }
    // A rebuilt list may be shorter than the one the selection was made in.
    m_selected = std::clamp(m_selected, 0, static_cast<int>(m_items.size()) - 1);
}

// Never smaller than the least button size, so that items can be hit with a finger.
float pause_menu::item_height() const {
    return std::max(k_item_h, m_least);
}

// Gives the place of one item from the counts of items and notes, so build() has to run before it.
// With 46-pixel items and no notes, the pause page's 8 items stand in one column: rows_fit is (704
// - 194 + 10) / 56 = 9, the column is 438 high, and its top is held at 194, as centring would put
// it at 181.
SDL_FRect pause_menu::item_rect(int index) const {
    const int n = static_cast<int>(m_items.size());
    const float h = item_height();
    const float notes = static_cast<float>(m_notes.size()) * 30;
    // The page's title and notes stay clear of the banner above them: the items start no
    // higher than this, and end above the picture's bottom edge.
    const float highest = k_banner_height + 94 + notes, lowest = k_logical_height - 16;
    // Long lists (the scene select), and tall items on a phone, go in as many columns as the
    // rows that fit need.
    const int rows_fit = std::max(1, static_cast<int>((lowest - highest + k_gap) / (h + k_gap)));
    // Rounds up to enough columns, and to at least two once there are more than 8 items. The 13
    // settings with 9 rows to a column give (13 + 8) / 9 = 2. Nine items would fit one column by
    // that sum, which is why the minimum of 2 is there.
    const int columns = n > 8 || n > rows_fit ? std::max(2, (n + rows_fit - 1) / rows_fit) : 1;
    const int per_column = (n + columns - 1) / columns;
    // Items run down a column before starting the next: with 7 to a column, item 7 is at the top
    // of the second.
    const int column = index / per_column, row = index % per_column;
    // Several columns share the width left after the outer margins and the 30-pixel gaps, up to
    // 440 each: two get 440, three get (1200 - 60) / 3 = 380.
    const float w = columns == 1 ? k_item_w
                                 : std::min(440.0f, (k_logical_width - 80 - (columns - 1) * 30.0f) /
                                                        static_cast<float>(columns));
    const float total = per_column * h + (per_column - 1) * k_gap;
    // Centred a little low to leave room for the title and notes, but never above `highest`.
    float top = std::max(highest, (k_logical_height - total) / 2 + 40 + notes / 2);
    // The pictures of How to play take the page; its Back sits at the bottom.
    if (current() == page::how_to_play) top = lowest - total;
    // Centres the whole block, then steps right to this item's column. Two columns of 440 start at
    // (1280 - 880 - 30) / 2 = 185 and 655.
    const float left = (k_logical_width - columns * w - (columns - 1) * 30) / 2 + column * (w + 30);
    return {left, top + row * (h + k_gap), w, h};
}

// Takes a point in design-grid pixels and returns -1 for the gaps and the space around the items,
// which activate() treats as nothing chosen.
int pause_menu::item_at(vec2 p) const {
    for (int i = 0; i < items(); ++i) {
        const SDL_FRect r = item_rect(i);
        if (p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h) return i;
    }
    return -1;
}

// Undoes one thing at a time: a pending key binding first, with the page left as it is, then the
// page itself. The bottom page is never popped; leaving it means resuming the game.
pause_menu::choice pause_menu::back() {
    if (!m_binding.empty()) {
        m_binding.clear();
        m_refused.clear();
        build();
        return choice::none;
    }
    if (m_stack.size() <= 1) return choice::resume;
    m_stack.pop_back();
    m_selected = 0;
    build();
    return choice::none;
}

// Does what an item stands for. `direction` is 1 or -1 and matters only to the volumes. Anything
// the menu can't do itself is returned as a choice.
pause_menu::choice pause_menu::activate(int index, int direction) {
    if (index < 0 || index >= items()) return choice::none;
    m_selected = index;
    // A copy, because go() and build() refill m_items while this runs.
    const item it = m_items[static_cast<std::size_t>(index)];
    // Rebuilds first, so the item shows its new value, then reports the change so that the chooser
    // can act on it.
    auto changed = [&] {
        build();
        return choice::settings_changed;
    };
    switch (it.what) {
        case act::resume:
            return choice::resume;
        case act::settings:
            go(page::settings);
            return choice::none;
        case act::controls:
            go(page::controls);
            return choice::none;
        case act::scenes:
            go(page::scenes);
            return choice::none;
        case act::restart:
            return choice::restart;
        case act::title:
            return choice::title;
        case act::quit:
            return choice::quit;
        case act::back:
            return back();
        case act::scene:
            // The choice itself carries no name, so the scene is kept here for whoever acts on it.
            m_scene = it.arg;
            return choice::go_scene;
        case act::watch:
            m_scene = it.arg;
            return choice::watch_run;
        case act::music:
        case act::effects: {
            if (!m_settings) return choice::none;
            float& v =
                it.what == act::music ? m_settings->music_volume : m_settings->effects_volume;
            // Return and a click step up, wrapping to silence past full.
            float next = v + direction * k_volume_step;
            // The margin counts a volume that rounding left a hair below 1 as full.
            if (direction > 0 && v >= 1 - 1e-3f) next = 0;
            // Snaps to whole tenths, so float errors don't pile up over many steps and an odd
            // stored value joins the scale: 0.72 goes up to 0.8. Stepping down from 0 gives -0.1,
            // which the clamp returns to 0.
            v = std::clamp(std::round(next * 10) / 10, 0.0f, 1.0f);
            return changed();
        }
        case act::vibration:
            if (!m_settings) return choice::none;
            m_settings->vibration = !m_settings->vibration;
            return changed();
        case act::fullscreen:
        case act::health_number:
        case act::jump_button:
        case act::left_handed:
        case act::screen_shake:
        case act::reduced_flashing:
        case act::high_contrast: {
            if (!m_settings) return choice::none;
            // The last arm stands for high_contrast without testing for it, so another switch
            // added to these cases needs its own arm before it.
            bool& v = it.what == act::fullscreen         ? m_settings->fullscreen
                      : it.what == act::health_number    ? m_settings->health_number
                      : it.what == act::jump_button      ? m_settings->jump_button
                      : it.what == act::left_handed      ? m_settings->left_handed
                      : it.what == act::screen_shake     ? m_settings->screen_shake
                      : it.what == act::reduced_flashing ? m_settings->reduced_flashing
                                                         : m_settings->high_contrast;
            v = !v;
            return changed();
        }
        case act::language:
            if (!m_settings) return choice::none;
            // Starts from the language in use, not the stored code, which may be empty for the
            // system's own.
            m_settings->language = next_language(code_of(words().lang()));
            return changed();
        case act::how_to_play:
            go(page::how_to_play);
            return choice::none;
        case act::credits:
            go(page::credits);
            return choice::none;
        case act::ghost:
            if (!m_settings) return choice::none;
            m_settings->ghost = !m_settings->ghost;
            return changed();
        case act::bind:
            // From here the next key press goes to the binding code at the top of handle() instead
            // of moving about the menu.
            m_binding = it.arg;
            build();
            return choice::none;
    }
    return choice::none;
}

namespace {

// The keys that go back (and, with the menu closed, open it): Escape and the phone's back key.
bool back_key(const SDL_Event& e) {
    // Releases count too, so that take() keeps both halves of the press from the game.
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
    const SDL_Scancode sc = e.key.keysym.scancode;
    return sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK;
}

}  // namespace

// While closed, the menu takes only the controller's Start and the back keys; while open it takes
// every event, even those it has no use for, so nothing reaches the game behind it.
bool pause_menu::take(const SDL_Event& e, const pointer_space& pointer) {
    choice c = choice::none;
    if (!m_open) {
        const bool start =
            e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button == SDL_CONTROLLER_BUTTON_START;
        if (!start && !back_key(e)) return false;
        // Only the first key-down asks to pause; repeats and the release are taken without effect.
        // The menu doesn't open itself here: the chooser gets the choice.
        if (start || (e.type == SDL_KEYDOWN && !e.key.repeat)) c = choice::pause;
    } else if (back_key(e)) {
        // Held, the key would go back a page each repeat; one press, one page.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) c = back();
    } else {
        c = handle(e, pointer.box, pointer.window_w, pointer.window_h);
    }
    if (c != choice::none && m_chooser) m_chooser(c);
    return true;
}

// Turns one event into a move of the selection or an action. Pointer positions go through `box`
// into the grid that item_rect() uses.
pause_menu::choice pause_menu::handle(const SDL_Event& e, const letterbox& box, float window_w,
                                      float window_h) {
    const int n = items();
    // Comes before the menu's own keys, so that arrows, letters and Return can be bound too.
    if (!m_binding.empty() && e.type == SDL_KEYDOWN) {
        const SDL_Scancode sc = e.key.keysym.scancode;
        if (sc == SDL_SCANCODE_ESCAPE) return back();
        // These keys can't be bound, and the page goes on waiting. Repeats are skipped because
        // holding the Return that chose the row would otherwise bind Return at once.
        if (sc == SDL_SCANCODE_F1 || sc == SDL_SCANCODE_F11 || sc == SDL_SCANCODE_M || e.key.repeat)
            return choice::none;
        // Keys are stored by SDL's name for them; a key for which SDL has no name can't be stored
        // and is ignored.
        const std::string name = SDL_GetScancodeName(sc);
        if (name.empty() || !m_settings) return choice::none;
        // A key serves one action: a key another action holds is refused (swapping them
        // would move that action without the player asking), and the page waits for another.
        for (const auto& [action, key] : m_settings->controls)
            if (key == name && action != m_binding) {
                const phrasebook& w = words();
                // m_binding stays set, so the next key is another try, while build() shows this
                // text among the notes.
                m_refused = name + " " + w(say::key_taken) + " " + w(action_label(action));
                build();
                return choice::none;
            }
        // Pressing the key the action already has passes the check above and simply ends the
        // binding.
        m_settings->controls[m_binding] = name;
        m_binding.clear();
        m_refused.clear();
        build();
        return choice::settings_changed;
    }
    switch (e.type) {
        case SDL_KEYDOWN:
            switch (e.key.keysym.scancode) {
                case SDL_SCANCODE_ESCAPE:
                    return back();
                case SDL_SCANCODE_UP:
                case SDL_SCANCODE_W:
                    // Adding n - 1 steps back without going negative: from item 0 of 8, 7 % 8
                    // selects the last.
                    m_selected = (m_selected + n - 1) % n;
                    return choice::none;
                case SDL_SCANCODE_DOWN:
                case SDL_SCANCODE_S:
                    m_selected = (m_selected + 1) % n;
                    return choice::none;
                case SDL_SCANCODE_LEFT:
                case SDL_SCANCODE_A:
                    // Only the volumes have a lower value to go to; on other items the left key
                    // does nothing, rather than setting them off.
                    if (m_items[static_cast<std::size_t>(m_selected)].what == act::music ||
                        m_items[static_cast<std::size_t>(m_selected)].what == act::effects)
                        return activate(m_selected, -1);
                    return choice::none;
                case SDL_SCANCODE_RIGHT:
                case SDL_SCANCODE_D:
                    if (m_items[static_cast<std::size_t>(m_selected)].what == act::music ||
                        m_items[static_cast<std::size_t>(m_selected)].what == act::effects) {
                        if (m_settings &&
                            (m_items[static_cast<std::size_t>(m_selected)].what == act::music
                                 ? m_settings->music_volume
                                 : m_settings->effects_volume) >= 1 - 1e-3f)
                            return choice::none;  // the arrow stops at full; only Return wraps
                        return activate(m_selected, 1);
                    }
                    return choice::none;
                case SDL_SCANCODE_RETURN:
                case SDL_SCANCODE_KP_ENTER:
                case SDL_SCANCODE_SPACE:
                    return activate(m_selected, 1);
                default:
                    return choice::none;
            }
        case SDL_CONTROLLERBUTTONDOWN:
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_START:
                    // Start leaves the menu from any depth, whereas B goes back one page.
                    return choice::resume;
                case SDL_CONTROLLER_BUTTON_B:
                    return back();
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    m_selected = (m_selected + n - 1) % n;
                    return choice::none;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    m_selected = (m_selected + 1) % n;
                    return choice::none;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    return activate(m_selected, -1);
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                case SDL_CONTROLLER_BUTTON_A:
                    return activate(m_selected, 1);
                default:
                    return choice::none;
            }
        case SDL_MOUSEMOTION:
            // SDL can make mouse events out of touches. Those are skipped here and at the button's
            // release, since the finger's own events are handled below and a tap would otherwise
            // act twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return choice::none;
            if (int i = item_at(
                    box.to_logical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                i >= 0)
                m_selected = i;
            return choice::none;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return choice::none;
            // Items act on release, at the place where the button is let go.
            return activate(item_at(box.to_logical(static_cast<float>(e.button.x),
                                                   static_cast<float>(e.button.y))),
                            1);
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return choice::none;
            // SDL gives finger positions as fractions of the window, so they are scaled to its
            // size before the mapping to the grid.
            return activate(item_at(box.to_logical(e.tfinger.x * window_w, e.tfinger.y * window_h)),
                            1);
        default:
            return choice::none;
    }
}

void pause_menu::draw(painter& paint, text_renderer& text) {
    // The game dimmed behind, over the whole output.
    paint.use_pixels();
    // Drawn in output pixels because the grid may not cover the whole screen; the strips beside it
    // have to be dimmed as well.
    paint.rect(0, 0, static_cast<float>(paint.width()), static_cast<float>(paint.height()),
               {0, 0, 0, 150});
    paint.use_design();
    // Indexed by the page's number, so the order must match that of the `page` enum.
    static const say titles[] = {say::paused, say::settings,    say::controls,
                                 say::scenes, say::how_to_play, say::credits};
    const SDL_FRect first = item_rect(0);
    // The notes fill the space that item_rect() left above the first item, at the same 30 pixels a
    // line. On the pause page the first item is at 194, so y is 160 and the title goes at 126.
    float y = first.y - 34 - static_cast<float>(m_notes.size()) * 30;
    // Back is at the bottom on this page, so the title can't be placed from the first item and
    // gets a fixed height under the banner.
    if (current() == page::how_to_play) y = k_banner_height + 60;
    text.draw(paint, words()(titles[static_cast<int>(current())]), 44, {255, 255, 255, 255},
              k_logical_width / 2.0f, y - 34, text_align::centre, true);
    for (const std::string& line : m_notes) {
        // A long line is made smaller to fit the picture, never below the readable least.
        const float wide = text.width(paint, line, 20), room = k_logical_width - 40;
        const float size = wide > room ? std::max(m_least_text, 20 * room / wide) : 20;
        text.draw(paint, line, size, {210, 215, 235, 255}, k_logical_width / 2.0f, y,
                  text_align::centre);
        y += 30;
    }
    // The pictures get the space between the title and Back, less 12 pixels. With no settings
    // given, the default keys are shown.
    if (current() == page::how_to_play)
        draw_how_to_play(paint, text, words(),
                         m_settings ? m_settings->controls : settings::default_controls(),
                         m_settings && m_settings->jump_button,
                         {40, y, k_logical_width - 80.0f, item_rect(0).y - y - 12});
    for (int i = 0; i < items(); ++i) {
        const SDL_FRect b = item_rect(i);
        const bool on = i == m_selected;
        paint.rect(b.x, b.y, b.w, b.h,
                   on ? SDL_Color{70, 90, 150, 240} : SDL_Color{34, 40, 62, 230});
        paint.rect_outline(b.x, b.y, b.w, b.h, 2,
                           on ? SDL_Color{255, 220, 120, 255} : SDL_Color{150, 160, 200, 200});
        // A long name in a narrow column is made smaller to fit.
        const float room = b.w - 16, wide = text.width(paint, label(i), 24);
        // The same fitting as for the notes, from size 24: a 440-pixel column has room for 424, so
        // a label 530 wide is drawn at 19.2.
        const float size = wide > room ? std::max(m_least_text, 24 * room / wide) : 24;
        text.draw(paint, label(i), size, {240, 240, 250, 255}, b.x + b.w / 2, b.y + b.h / 2,
                  text_align::centre);
    }
}

}  // namespace kairon::frontend
