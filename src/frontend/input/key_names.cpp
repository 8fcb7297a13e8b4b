/*
 * Turns SDL's key names into single lower-case words, trying the layout's name, then the
 * scancode's, then a numbered one, so the result is never empty.
 */
#include "frontend/input/key_names.h"

namespace kairon::frontend {
namespace {

// Lower case, spaces as '_'; empty when the result would not be a valid key word.
std::string to_word(const char* name) {
    std::string out;
    if (!name) return out;
    for (const char* p = name; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == ' ') {
            out += '_';
        } else if (c > ' ' && c < 127 && c != '#') {
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        } else {
            // One unusable character rejects the whole name and key_name tries its next candidate:
            // "Left Shift" becomes "left_shift", while a name with an accented letter is dropped.
            return {};
        }
    }
    if (out.size() > 32) return {};
    return out;
}

}  // namespace

std::string key_name(SDL_Keycode key, SDL_Scancode scancode) {
    if (std::string w = to_word(SDL_GetKeyName(key)); !w.empty()) return w;
    if (std::string w = to_word(SDL_GetScancodeName(scancode)); !w.empty()) return w;
    return "scancode_" + std::to_string(static_cast<int>(scancode));
}

std::string key_name(SDL_Scancode scancode) {
    return key_name(SDL_GetKeyFromScancode(scancode), scancode);
}

}  // namespace kairon::frontend
