/*
 * Keeps a seen and a done mark for each prompt: look() sets the first, observe() sets the second
 * on prompts already seen, and current() picks one that has only the first.
 */
#include "frontend/ui/context_prompts.h"

#include "frontend/input/floating_joystick.h"
#include "frontend/render/letterbox.h"

namespace kairon::frontend {

void context_prompts::start(const scene_desc* scene) {
    m_prompts.clear();
    if (!scene) return;
    for (const scene_prompt& p : scene->prompts) m_prompts.push_back({p});
}

void context_prompts::observe(const input_event& e) {
    using kind = input_event::kind;
    const bool jumped =
        (e.what == kind::key_down && e.key == "up") || (e.what == kind::joystick && e.y >= 0.5f);
    const bool fired = (e.what == kind::key_down && e.key == "space") ||
                       (e.what == kind::touch_began && !on_stick_side(e.x, k_logical_width));
    for (state& s : m_prompts) {
        // Done only in context: a jump made before the pit was in sight teaches nothing.
        if (!s.seen || s.done) continue;
        // One jump finishes every jump prompt seen so far, not just the one on show.
        if ((s.prompt.action == "jump" && jumped) || (s.prompt.action == "fire" && fired))
            s.done = true;
    }
}

void context_prompts::look(const std::function<bool(vec2)>& sees) {
    for (state& s : m_prompts)
        if (!s.seen && sees(s.prompt.at)) s.seen = true;
}

// Searches in the scene's order, whichever prompt was seen first. The pointer is into m_prompts,
// so it holds until the next start().
const scene_prompt* context_prompts::current() const {
    for (const state& s : m_prompts)
        if (s.seen && !s.done) return &s.prompt;
    return nullptr;
}

}  // namespace kairon::frontend
