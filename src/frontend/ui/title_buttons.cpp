/*
 * Lays out the title's buttons from the player's progress, draws them, and turns keys, mouse and
 * fingers into calls on m_actions. buttons() works the layout out afresh for draw(), boxes() and
 * the hit test in at(), so what is seen and what can be pressed follow the same progress and
 * sizes. Apart from the back key, take() reduces an input to a button's letter, which press()
 * carries out. The callbacks are called without a test, so all four must be set.
 */
#include "frontend/ui/title_buttons.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"
#include "frontend/input/touch_size.h"
#include "frontend/render/text.h"
#include "frontend/ui/hud_view.h"

namespace kairon::frontend {
namespace {
// Grid pixels the pulse round the story button reaches out from it at its widest.
constexpr float k_pulse_reach = 6;
}  // namespace

// With no campaign played last it asks for the story's. Both arms of the conditional give a
// temporary string, which the reference keeps alive until the return.
std::string title_buttons::continue_scene() const {
    const std::string& campaign = m_progress.last.empty() ? std::string("story") : m_progress.last;
    return m_progress.furthest(campaign, m_world.assets());
}

const phrasebook& title_buttons::words() const {
    static const phrasebook english;
    return m_words ? *m_words : english;
}

std::vector<title_buttons::button> title_buttons::buttons() const {
    std::vector<button> out;
    const float w = 340, h = std::max(56.0f, m_least), gap = 12, left = 28, top = 300;
    const float right = k_logical_width - 28 - w;
    const bool keys = !m_touch_first;
    // The letter shown here, the button's `what`, the case in press() and the scancode in take()
    // must agree for each button.
    auto label = [&](say what, const char* key) {
        return std::string(words()(what)) + (keys ? std::string("  [") + key + "]" : "");
    };
    float y = top;
    // A returning player's main action: first, and the largest.
    if (const std::string s = continue_scene(); !s.empty()) {
        // At least 24 taller than the other buttons whatever m_least is: 96 against 56 at the
        // default 48, 104 against 80 at 80. By default Scenes then starts at 300 + 96 + 12 = 408.
        const float big = std::max(96.0f, m_least + 24);
        out.push_back({{left, y, w, big}, label(say::continue_game, "C"), 'c'});
        y += big + gap;
    } else {
        y += 70;  // where Continue will be, the newcomer's pointer to the story
    }
    if (!m_progress.reached.empty()) {
        out.push_back({{left, y, w, h}, label(say::scenes, "S"), 's'});
        y += h + gap;
    }
    out.push_back({{left, y, w, h}, label(say::settings, "O"), 'o'});
    out.push_back({{right, top, w, h}, label(say::how_to_play, "H"), 'h'});
    out.push_back({{right, top + h + gap, w, h}, label(say::credits, "K"), 'k'});
    return out;
}

std::vector<SDL_FRect> title_buttons::boxes() const {
    std::vector<SDL_FRect> out;
    for (const button& b : buttons()) out.push_back(b.box);
    return out;
}

char title_buttons::at(vec2 p) const {
    char what = 0;
    for (const button& b : buttons())
        if (inside(b.box, p)) what = b.what;
    return what;
}

// True means the letter belongs to a button, even when nothing happens: C with no scene to
// continue still counts as taken.
bool title_buttons::press(char what) {
    switch (what) {
        case 'c':
            if (const std::string s = continue_scene(); !s.empty()) m_actions.go(s);
            return true;
        case 's':
            if (!m_progress.reached.empty()) m_actions.open_page(pause_menu::page::scenes);
            return true;
        case 'o':
            m_actions.open_page(pause_menu::page::settings);
            return true;
        case 'h':
            m_actions.open_page(pause_menu::page::how_to_play);
            return true;
        case 'k':
            m_actions.open_page(pause_menu::page::credits);
            return true;
        default:
            return false;
    }
}

bool title_buttons::take(const SDL_Event& e, const pointer_space& pointer) {
    if (!m_actions.shown()) {
        // A press left from before the title was covered must not claim a later release.
        m_press = false;
        return false;
    }
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats and the release are taken too, but only the first down quits.
            if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                if (e.type == SDL_KEYDOWN && !e.key.repeat) m_actions.quit();
                return true;
            }
            if (e.type == SDL_KEYUP || e.key.repeat) return false;
            switch (e.key.keysym.scancode) {
                case SDL_SCANCODE_C:
                    return press('c');
                case SDL_SCANCODE_S:
                    return press('s');
                case SDL_SCANCODE_O:
                    return press('o');
                case SDL_SCANCODE_H:
                    return press('h');
                case SDL_SCANCODE_K:
                    return press('k');
                default:
                    return false;
            }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can mirror a touch as mouse events and a mouse as finger events; this test and
            // the one for SDL_MOUSE_TOUCHID below drop the copies, so one press does not act
            // twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            const char what = at(pointer.logical(e));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (!what) return false;
                // Remembers that some button was hit, not which: the release acts on the button it
                // lands on.
                m_press = true;
                return true;
            }
            if (!m_press) return false;
            m_press = false;  // pressed on a button: the release is ours, wherever it lands
            return what ? press(what) : true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            const char what = at(pointer.logical(e));
            if (!what) return false;
            // The touch down is only claimed; the action waits for the finger to lift on a button.
            return e.type == SDL_FINGERDOWN || press(what);
        }
        default:
            return false;
    }
}

void title_buttons::draw(painter& paint, text_renderer& text, double time) const {
    for (const button& b : buttons()) {
        const bool main = b.what == 'c';
        paint.rect(b.box.x, b.box.y, b.box.w, b.box.h,
                   main ? SDL_Color{54, 84, 150, 235} : SDL_Color{34, 40, 62, 220});
        paint.rect_outline(b.box.x, b.box.y, b.box.w, b.box.h, main ? 3.0f : 2.0f,
                           main ? SDL_Color{255, 220, 120, 255} : SDL_Color{150, 160, 200, 200});
        if (main) {
            text.draw(paint, b.label, 32, {255, 255, 255, 255}, b.box.x + b.box.w / 2,
                      b.box.y + b.box.h * 0.38f, text_align::centre, true);
            text.draw(paint, scene_title(m_world.assets(), continue_scene()),
                      std::max(18.0f, m_least_text), {242, 211, 107, 255}, b.box.x + b.box.w / 2,
                      b.box.y + b.box.h * 0.74f, text_align::centre);
        } else {
            text.draw(paint, b.label, 24, {240, 240, 250, 255}, b.box.x + b.box.w / 2,
                      b.box.y + b.box.h / 2, text_align::centre);
        }
    }
    // What each campaign is, one line under each of the scene's two campaign buttons (the
    // title puts the story's first).
    auto campaign = scene_buttons(m_world, m_least);
    // The order scene_buttons() gives is not relied on: topmost first pairs lines[0] with the
    // story and makes campaign[0] the story's button for the pointer below.
    std::sort(campaign.begin(), campaign.end(),
              [](const auto& a, const auto& b) { return a.drawn.y < b.drawn.y; });
    const float line = std::max(17.0f, m_least_text);
    const say lines[] = {say::story_line, say::super_line};
    for (std::size_t i = 0; i < 2 && i < campaign.size(); ++i) {
        const SDL_FRect& b = campaign[i].drawn;
        const std::string t = words()(lines[i]);
        const float tw = text.width(paint, t, line);
        // Below the story button's pulse (k_pulse_reach at most), so the two never cross.
        const float cx = b.x + b.w / 2, cy = b.y + b.h + k_pulse_reach + 1 + line * 0.62f;
        // The plate is centred on cy, so its top is 7 below the button whatever the text size, one
        // pixel clear of the pulse's widest 6.
        paint.rect(cx - tw / 2 - 8, cy - line * 0.62f, tw + 16, line * 1.24f, {8, 10, 20, 170});
        text.draw(paint, t, line, {230, 234, 250, 255}, cx, cy, text_align::centre);
    }
    // Someone who has reached nothing yet is pointed at the story: a pulse round its button
    // and a word beside it.
    if (m_progress.reached.empty() && !campaign.empty()) {
        const SDL_FRect& b = campaign[0].drawn;
        const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(time * 4.0));
        // pulse swings between 0 and 1 about every 1.6 seconds, so grow swings between 2 and 4;
        // the outline adds 2 more, 6 at most, which is k_pulse_reach. The alpha peaks at 140 + 115
        // = 255, the most a Uint8 holds.
        const float grow = (k_pulse_reach - 2) * (0.5f + 0.5f * pulse);
        paint.rect_outline(b.x - grow - 2, b.y - grow - 2, b.w + 2 * grow + 4, b.h + 2 * grow + 4,
                           2, {255, 220, 120, static_cast<Uint8>(140 + 115 * pulse)});
        text.draw(paint, words()(say::start_here) + std::string(" \u2193"),
                  std::max(20.0f, m_least_text), {255, 220, 120, 255}, b.x + b.w / 2,
                  b.y - 18 - grow, text_align::centre, true);
    }
}

}  // namespace kairon::frontend
