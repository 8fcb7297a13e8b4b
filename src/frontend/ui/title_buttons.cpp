#include "frontend/ui/title_buttons.h"

#include <algorithm>

#include "engine/world.h"
#include "frontend/input/touch_size.h"
#include "frontend/render/text.h"

namespace kairon::frontend {

std::string title_buttons::continue_scene() const {
    const std::string& campaign = m_progress.last.empty() ? std::string("story") : m_progress.last;
    return m_progress.furthest(campaign, m_world.assets());
}

std::vector<title_buttons::button> title_buttons::buttons() const {
    std::vector<button> out;
    const float w = 300, h = std::max(56.0f, m_least), x = 28, gap = 12;
    const float y = k_logical_height - 120 - h;
    const bool keys = !m_touch_first;
    if (const std::string s = continue_scene(); !s.empty())
        out.push_back({{x, y - 2 * (h + gap), w, h}, keys ? "Continue  [C]" : "Continue", 'c'});
    if (!m_progress.reached.empty())
        out.push_back({{x, y - (h + gap), w, h}, keys ? "Scenes  [S]" : "Scenes", 's'});
    out.push_back({{x, y, w, h}, keys ? "Settings  [O]" : "Settings", 'o'});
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
        default:
            return false;
    }
}

bool title_buttons::take(const SDL_Event& e, const pointer_space& pointer) {
    if (!m_actions.shown()) {
        m_press = false;
        return false;
    }
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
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
                default:
                    return false;
            }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            const char what = at(pointer.logical(e));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (!what) return false;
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
            return e.type == SDL_FINGERDOWN || press(what);
        }
        default:
            return false;
    }
}

void title_buttons::draw(painter& paint, text_renderer& text) const {
    for (const button& b : buttons()) {
        paint.rect(b.box.x, b.box.y, b.box.w, b.box.h, {34, 40, 62, 220});
        paint.rect_outline(b.box.x, b.box.y, b.box.w, b.box.h, 2, {150, 160, 200, 200});
        text.draw(paint, b.label, 24, {240, 240, 250, 255}, b.box.x + b.box.w / 2,
                  b.box.y + b.box.h / 2, text_align::centre);
        if (b.what == 'c')
            text.draw(paint, scene_title(m_world.assets(), continue_scene()), 18,
                      {242, 211, 107, 255}, b.box.x + b.box.w / 2, b.box.y - 14,
                      text_align::centre);
    }
}

}  // namespace kairon::frontend
