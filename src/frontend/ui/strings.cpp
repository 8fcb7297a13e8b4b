/*
 * Holds the words of the interface in three languages and picks which language to speak.
 * system_locales() reads the player's preferred locales, language_for() turns such a list into a
 * language, and language_from_code() does so for a short code; table_of() then gives that
 * language's table. A phrasebook lays a chosen table over a fallback, so a text missing from a
 * translation still has words, and with() fills an argument, such as a key name, into a text.
 * Phrasebooks keep pointers to the tables' characters, so the texts must outlive them; string
 * literals do.
 */
#include "frontend/ui/strings.h"

#include <SDL.h>

#include <cctype>

namespace kairon::frontend {
namespace {

using enum say;

// Each text is paired with its id, so the order of the entries is free; if an id came twice, the
// later entry would win. The hint_ texts are filled by with() and need their "%s", or the key name
// is silently lost. The touch_ and pad_ texts are shown by play_hints as they stand, so a "%s" in
// one of them would reach the player. or_word has no spaces around it because play_hints adds
// them.
const string_table k_english{
    language::english,
    "en",
    "English",
    {
        {paused, "Paused"},
        {resume, "Resume"},
        {settings, "Settings"},
        {controls, "Controls"},
        {restart_scene, "Restart scene"},
        {title, "Title"},
        {quit, "Quit"},
        {back, "Back"},
        {music_volume, "Music volume"},
        {effects_volume, "Effects volume"},
        {vibration, "Vibration"},
        {fullscreen, "Fullscreen"},
        {on, "On"},
        {off, "Off"},
        {language_setting, "Language"},
        {health_number, "Health as a number"},
        {jump_button, "Jump button (touch)"},
        {left_handed, "Left-handed (touch)"},
        {screen_shake, "Screen shake"},
        {reduced_flashing, "Reduced flashing"},
        {high_contrast, "High-contrast HUD"},
        {ghost_setting, "Ghost of the best run"},
        {run_left, "Run left"},
        {run_right, "Run right"},
        {jump, "Jump"},
        {strike_fire, "Strike / fire"},
        {charged_shot_hold, "Charged shot (hold)"},
        {press_a_key, "press a key..."},
        {key_taken, "is already the key of"},
        {touch_note,
         "Touch: left half steers (joystick), right half strikes or fires; hold it to "
         "charge"},
        {controller_note,
         "Controller: left stick or pad moves, A jumps, B / X strike, hold Y to charge"},
        {keyboard_note, "Keyboard: arrows work too; Esc pauses, M mutes, F11 fullscreen"},
        {pause_button_note, "The pause button at the top right pauses; the back key too"},
        {scenes, "Scenes"},
        {no_scene_reached, "No scene reached yet: start a campaign"},
        {watch_best_run, "Watch best run"},
        {continue_game, "Continue"},
        {how_to_play, "How to play"},
        {credits, "Credits"},
        {story_line, "Story: five scenes, where it all begins"},
        {super_line, "Super: ten boss duels, for after the story"},
        {start_here, "New here? Start with the story"},
        {keyboard, "Keyboard"},
        {touch, "Touch"},
        {controller, "Controller"},
        {credits_note, "Made with these, under their licences:"},
        {hint_run, "Run: %s"},
        {hint_jump, "Jump: %s"},
        {hint_fire, "Fire: %s"},
        {hint_strike, "Strike: %s"},
        {hint_charge, "Charged shot: hold %s"},
        {touch_run, "Run: drag on the left half"},
        {touch_jump_stick, "Jump: push the stick up"},
        {touch_jump_button, "Jump: the jump button"},
        {touch_fire, "Fire: touch the right half"},
        {touch_strike, "Strike: tap the right half"},
        {touch_charge, "Charged shot: hold the right half"},
        {touch_run_left_handed, "Run: drag on the right half"},
        {touch_fire_left_handed, "Fire: touch the left half"},
        {touch_strike_left_handed, "Strike: tap the left half"},
        {touch_charge_left_handed, "Charged shot: hold the left half"},
        {pad_run, "Run: left stick or pad"},
        {pad_jump, "Jump: A"},
        {pad_fire, "Fire: B or X"},
        {pad_strike, "Strike: B or X"},
        {pad_charge, "Charged shot: hold Y"},
        {prompt_jump, "Jump the pit: %s"},
        {prompt_fire, "Shoot the enemy: %s"},
        {or_word, "or"},
        {muted, "Muted"},
        {cleared, "Cleared"},
        {enemy_marker, "Enemy"},
        {ghost_move, "Move"},
        {ghost_action, "Fire / strike"},
        {ghost_jump, "Jump"},
        {turn_your_phone, "Turn your phone sideways to play"},
    }};

// When this table is laid over a fallback, an entry left out or left empty shows the fallback's
// text instead. A "%s" may stand anywhere in the sentence, since with() searches for it, so a
// translation is free to change the word order.
const string_table k_portuguese{
    language::portuguese,
    "pt",
    "Português",
    {
        {paused, "Pausa"},
        {resume, "Continuar jogo"},
        {settings, "Configurações"},
        {controls, "Controles"},
        {restart_scene, "Reiniciar cena"},
        {title, "Início"},
        {quit, "Sair"},
        {back, "Voltar"},
        {music_volume, "Volume da música"},
        {effects_volume, "Volume dos efeitos"},
        {vibration, "Vibração"},
        {fullscreen, "Tela cheia"},
        {on, "Sim"},
        {off, "Não"},
        {language_setting, "Idioma"},
        {health_number, "Vida em número"},
        {jump_button, "Botão de pulo (toque)"},
        {left_handed, "Canhoto (toque)"},
        {screen_shake, "Tremor da tela"},
        {reduced_flashing, "Menos clarões"},
        {high_contrast, "HUD de alto contraste"},
        {ghost_setting, "Fantasma da melhor corrida"},
        {run_left, "Correr à esquerda"},
        {run_right, "Correr à direita"},
        {jump, "Pular"},
        {strike_fire, "Golpear / atirar"},
        {charged_shot_hold, "Tiro carregado (segurar)"},
        {press_a_key, "aperte uma tecla..."},
        {key_taken, "já é a tecla de"},
        {touch_note,
         "Toque: metade esquerda move (joystick), metade direita golpeia ou atira; "
         "segure para carregar"},
        {controller_note,
         "Controle: alavanca esquerda ou direcional move, A pula, B / X golpeiam, segure Y"},
        {keyboard_note, "Teclado: setas também; Esc pausa, M silencia, F11 tela cheia"},
        {pause_button_note, "O botão no canto superior direito pausa; a tecla voltar também"},
        {scenes, "Cenas"},
        {no_scene_reached, "Nenhuma cena alcançada: comece uma campanha"},
        {watch_best_run, "Ver a melhor corrida"},
        {continue_game, "Continuar"},
        {how_to_play, "Como jogar"},
        {credits, "Créditos"},
        {story_line, "História: cinco cenas, onde tudo começa"},
        {super_line, "Super: dez duelos com chefes, após a história"},
        {start_here, "Primeira vez? Comece pela história"},
        {keyboard, "Teclado"},
        {touch, "Toque"},
        {controller, "Controle"},
        {credits_note, "Feito com estes, sob suas licenças:"},
        {hint_run, "Correr: %s"},
        {hint_jump, "Pular: %s"},
        {hint_fire, "Atirar: %s"},
        {hint_strike, "Golpear: %s"},
        {hint_charge, "Tiro carregado: segure %s"},
        {touch_run, "Correr: arraste na metade esquerda"},
        {touch_jump_stick, "Pular: empurre o joystick para cima"},
        {touch_jump_button, "Pular: o botão de pulo"},
        {touch_fire, "Atirar: toque na metade direita"},
        {touch_strike, "Golpear: toque na metade direita"},
        {touch_charge, "Tiro carregado: segure a metade direita"},
        {touch_run_left_handed, "Correr: arraste na metade direita"},
        {touch_fire_left_handed, "Atirar: toque na metade esquerda"},
        {touch_strike_left_handed, "Golpear: toque na metade esquerda"},
        {touch_charge_left_handed, "Tiro carregado: segure a metade esquerda"},
        {pad_run, "Correr: alavanca esquerda ou direcional"},
        {pad_jump, "Pular: A"},
        {pad_fire, "Atirar: B ou X"},
        {pad_strike, "Golpear: B ou X"},
        {pad_charge, "Tiro carregado: segure Y"},
        {prompt_jump, "Pule o buraco: %s"},
        {prompt_fire, "Atire no inimigo: %s"},
        {or_word, "ou"},
        {muted, "Sem som"},
        {cleared, "Concluído"},
        {enemy_marker, "Inimigo"},
        {ghost_move, "Mover"},
        {ghost_action, "Atirar / golpear"},
        {ghost_jump, "Pular"},
        {turn_your_phone, "Gire o celular para jogar"},
    }};

// The code must be the bare language part in lower case: language_for() lowers what it reads and
// compares the whole of it, so "ES" or "es-MX" here would never match a locale.
const string_table k_spanish{
    language::spanish,
    "es",
    "Español",
    {
        {paused, "Pausa"},
        {resume, "Reanudar"},
        {settings, "Ajustes"},
        {controls, "Controles"},
        {restart_scene, "Reiniciar escena"},
        {title, "Inicio"},
        {quit, "Salir"},
        {back, "Volver"},
        {music_volume, "Volumen de la música"},
        {effects_volume, "Volumen de efectos"},
        {vibration, "Vibración"},
        {fullscreen, "Pantalla completa"},
        {on, "Sí"},
        {off, "No"},
        {language_setting, "Idioma"},
        {health_number, "Vida como número"},
        {jump_button, "Botón de salto (táctil)"},
        {left_handed, "Zurdo (táctil)"},
        {screen_shake, "Temblor de pantalla"},
        {reduced_flashing, "Menos destellos"},
        {high_contrast, "HUD de alto contraste"},
        {ghost_setting, "Fantasma de la mejor carrera"},
        {run_left, "Correr a la izquierda"},
        {run_right, "Correr a la derecha"},
        {jump, "Saltar"},
        {strike_fire, "Golpear / disparar"},
        {charged_shot_hold, "Disparo cargado (mantener)"},
        {press_a_key, "pulsa una tecla..."},
        {key_taken, "ya es la tecla de"},
        {touch_note,
         "Táctil: la mitad izquierda mueve (joystick), la derecha golpea o dispara; "
         "mantén para cargar"},
        {controller_note,
         "Mando: stick izquierdo o cruceta mueve, A salta, B / X golpean, mantén Y para cargar"},
        {keyboard_note,
         "Teclado: también las flechas; Esc pausa, M silencia, F11 pantalla completa"},
        {pause_button_note, "El botón de arriba a la derecha pausa; la tecla atrás también"},
        {scenes, "Escenas"},
        {no_scene_reached, "Aún no has llegado a ninguna escena: empieza una campaña"},
        {watch_best_run, "Ver la mejor carrera"},
        {continue_game, "Continuar"},
        {how_to_play, "Cómo jugar"},
        {credits, "Créditos"},
        {story_line, "Historia: cinco escenas, donde todo empieza"},
        {super_line, "Super: diez duelos con jefes, tras la historia"},
        {start_here, "¿Primera vez? Empieza por la historia"},
        {keyboard, "Teclado"},
        {touch, "Táctil"},
        {controller, "Mando"},
        {credits_note, "Hecho con esto, bajo sus licencias:"},
        {hint_run, "Correr: %s"},
        {hint_jump, "Saltar: %s"},
        {hint_fire, "Disparar: %s"},
        {hint_strike, "Golpear: %s"},
        {hint_charge, "Disparo cargado: mantén %s"},
        {touch_run, "Correr: arrastra en la mitad izquierda"},
        {touch_jump_stick, "Saltar: empuja el joystick hacia arriba"},
        {touch_jump_button, "Saltar: el botón de salto"},
        {touch_fire, "Disparar: toca la mitad derecha"},
        {touch_strike, "Golpear: toca la mitad derecha"},
        {touch_charge, "Disparo cargado: mantén la mitad derecha"},
        {touch_run_left_handed, "Correr: arrastra en la mitad derecha"},
        {touch_fire_left_handed, "Disparar: toca la mitad izquierda"},
        {touch_strike_left_handed, "Golpear: toca la mitad izquierda"},
        {touch_charge_left_handed, "Disparo cargado: mantén la mitad izquierda"},
        {pad_run, "Correr: stick izquierdo o cruceta"},
        {pad_jump, "Saltar: A"},
        {pad_fire, "Disparar: B o X"},
        {pad_strike, "Golpear: B o X"},
        {pad_charge, "Disparo cargado: mantén Y"},
        {prompt_jump, "Salta el foso: %s"},
        {prompt_fire, "Dispara al enemigo: %s"},
        {or_word, "o"},
        {muted, "Silencio"},
        {cleared, "Superada"},
        {enemy_marker, "Enemigo"},
        {ghost_move, "Mover"},
        {ghost_action, "Disparar / golpear"},
        {ghost_jump, "Saltar"},
        {turn_your_phone, "Gira el móvil para jugar"},
    }};

}  // namespace

// The tables live as long as the program, so the reference may be kept. English leaves the switch
// by break and shares the last return with values outside the enum. With no default label, a
// compiler that checks enum switches can warn when a language is added without its case.
const string_table& table_of(language l) {
    switch (l) {
        case language::portuguese:
            return k_portuguese;
        case language::spanish:
            return k_spanish;
        case language::english:
            break;
    }
    return k_english;
}

// Fills the texts in three passes, each over the last: empty strings, then the fallback, then the
// chosen table. The language recorded is the chosen one, even where the fallback supplies words.
// For example, with Spanish over English, an id missing from the Spanish table keeps its English
// text, and one missing from both stays empty.
phrasebook::phrasebook(const string_table& chosen, const string_table& fallback)
    : m_lang(chosen.lang) {
    for (const char*& t : m_text) t = "";
    // The fallback's pointers are taken unchecked, so its table must hold no null text. The id is
    // used as an index, also unchecked, so m_text needs a place for each id.
    for (const auto& [id, t] : fallback.texts) m_text[static_cast<std::size_t>(id)] = t;
    // A null or empty translation is passed over, so it cannot blank out the fallback's words.
    for (const auto& [id, t] : chosen.texts)
        if (t && *t) m_text[static_cast<std::size_t>(id)] = t;
}

// Replaces the first "%s" only, and returns the text unchanged if there is none. In "Jump: %s" the
// mark is found at 6, and its two characters give way to the argument. This is plain replacement,
// not printf formatting, so a percent sign inside the argument comes out as it is.
std::string phrasebook::with(say id, std::string_view arg) const {
    std::string s = (*this)(id);
    const std::size_t at = s.find("%s");
    if (at != std::string::npos) s.replace(at, 2, arg);
    return s;
}

// The code comes from the table itself, so there is no second list to keep in step.
const char* code_of(language l) {
    return table_of(l).code;
}

// The match is exact, case included: "pt" gives Portuguese, while "PT" and "pt-BR" fall through to
// English. Use language_for() for locale names. A caller cannot tell an unknown code from "en" by
// the result.
language language_from_code(std::string_view code) {
    for (const language l : k_languages)
        if (code == code_of(l)) return l;
    return language::english;
}

// The first locale whose language has a table wins, so the order of the list is the order of
// preference. Given "fr-FR", "pt-BR", "en-US", the first yields "fr", which matches nothing, and
// the second yields "pt", so the answer is Portuguese and the third is not looked at. An empty
// list, or one without a match, gives English.
language language_for(const std::vector<std::string>& locales) {
    for (const std::string& locale : locales) {
        // The language is the part before any region: "pt-BR", "es_MX", "PT".
        std::string lang;
        for (const char c : locale) {
            if (c == '-' || c == '_') break;
            // The cast to unsigned char is needed because tolower is undefined for negative
            // values, which a plain char can hold for bytes outside ASCII.
            lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // Only languages listed in k_languages can be found, here and in language_from_code(), so
        // a new table must be listed there as well as in table_of().
        for (const language l : k_languages)
            if (lang == code_of(l)) return l;
    }
    return language::english;
}

// Copies SDL's list into strings the caller owns, keeping its order, which language_for() relies
// on. A result with no entries means that SDL gave no list, and language_for() then answers
// English.
std::vector<std::string> system_locales() {
    std::vector<std::string> out;
    // SDL reads the system's list on each platform; in the browser, navigator.languages.
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return out;
    // The array has no count; an entry with a null language marks its end.
    for (const SDL_Locale* l = list; l->language; ++l) {
        std::string s = l->language;
        // The country may be null, and the language then stands alone. Otherwise "pt" and "BR"
        // become "pt-BR", joined by a separator at which language_for() cuts.
        if (l->country) s += std::string("-") + l->country;
        out.push_back(s);
    }
    // SDL allocated the list, so SDL must free it, in one call for the whole of it. The strings in
    // out are copies and stay valid.
    SDL_free(list);
    return out;
}

}  // namespace kairon::frontend
