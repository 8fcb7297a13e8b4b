// The window's own words (menus, HUD, hints, prompts, cards) in each language it speaks, one
// table per language. A text is named by a typed id, never by its English; a table that lacks
// one gives the English text instead, so a half-translated language still reads. The game's
// own texts (log lines, scene and state names, the title scene's labels) are never looked up
// here: they are the game's, and stay as they are.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kairon::frontend {

enum class language { english, portuguese, spanish };
inline constexpr language k_languages[] = {language::english, language::portuguese,
                                           language::spanish};

enum class say : int {
    // pause page
    paused,
    resume,
    settings,
    controls,
    restart_scene,
    title,
    quit,
    back,
    // settings page
    music_volume,
    effects_volume,
    vibration,
    fullscreen,
    on,
    off,
    language_setting,
    health_number,
    jump_button,
    left_handed,
    screen_shake,
    reduced_flashing,
    high_contrast,
    ghost_setting,
    // controls page
    run_left,
    run_right,
    jump,
    strike_fire,
    charged_shot_hold,
    press_a_key,
    key_taken,  // "D" + this + an action's name: the key another action holds
    touch_note,
    controller_note,
    keyboard_note,
    pause_button_note,
    // scenes page and the title's own buttons
    scenes,
    no_scene_reached,
    watch_best_run,
    continue_game,
    how_to_play,
    credits,
    story_line,
    super_line,
    start_here,
    // how to play and credits pages
    keyboard,
    touch,
    controller,
    credits_note,
    // hints and prompts ("%s" is a key or a touch)
    hint_run,
    hint_jump,
    hint_fire,
    hint_strike,
    hint_charge,
    touch_run,
    touch_jump_stick,
    touch_jump_button,
    touch_fire,
    touch_strike,
    touch_charge,
    touch_run_left_handed,
    touch_fire_left_handed,
    touch_strike_left_handed,
    touch_charge_left_handed,
    pad_run,
    pad_jump,
    pad_fire,
    pad_strike,
    pad_charge,
    prompt_jump,
    prompt_fire,
    or_word,
    // HUD and cards
    muted,
    cleared,
    enemy_marker,
    ghost_move,
    ghost_action,
    ghost_jump,
    turn_your_phone,
    count  // not a text: the number of them
};
inline constexpr int k_text_count = static_cast<int>(say::count);

// One language's table: as many of the texts as it has, in any order.
struct string_table {
    language lang = language::english;
    const char* code = "en";       // BCP 47 primary subtag
    const char* name = "English";  // in its own language, for the Settings choice
    std::vector<std::pair<say, const char*>> texts;
};

// The built-in tables.
const string_table& table_of(language l);

// The words of one language, with English beneath it for whatever it lacks.
class phrasebook {
public:
    phrasebook() : phrasebook(table_of(language::english), table_of(language::english)) {}
    explicit phrasebook(language l) : phrasebook(table_of(l), table_of(language::english)) {}
    phrasebook(const string_table& chosen, const string_table& fallback);

    language lang() const { return m_lang; }
    const char* operator()(say id) const { return m_text[static_cast<std::size_t>(id)]; }
    // The text with "%s" (its first) replaced by `arg`.
    std::string with(say id, std::string_view arg) const;

private:
    language m_lang;
    const char* m_text[k_text_count];
};

// The language for a list of preferred locales, most wanted first ("pt-BR", "es_MX", "en"):
// the first whose language we speak; English when none is.
language language_for(const std::vector<std::string>& locales);
// A language by its code ("pt"), or English.
language language_from_code(std::string_view code);
const char* code_of(language l);

// The system's preferred locales: SDL_GetPreferredLocales; in the browser, the page's
// navigator.languages. Empty where the system says nothing.
std::vector<std::string> system_locales();

}  // namespace kairon::frontend
