// Keyboard translation for the windowed backend: SDL key events into the
// keys the game reads, one character for an ordinary key and character 0
// followed by the PC scan code for a key without a character.
#pragma once

#include <string>

#include <SDL.h>

namespace platform {

// The key text of a key-down event, or "" when the key has none here:
// printable characters arrive as text input (keyFromText), modifiers alone
// give nothing. Enter 13, Backspace 8, Tab 9, Esc 27; Ctrl+A to Ctrl+Z give
// the control characters 1 to 26; arrows, Home, End, PgUp, PgDn, Ins, Del and
// F1 to F10, F12 give "\0" + scan code. Keypad keys with Num Lock off act as
// the cursor keys printed on them.
std::string keyFromKeydown(SDL_Keycode key, Uint16 modifiers);

// The characters of a text-input event (UTF-8). ASCII characters come
// through as they are, U+0080 to U+00FF as their one Latin-1 byte; other
// characters are dropped. Control characters are never part of text input.
std::string keyFromText(const char* utf8);

// F11 and Alt+Enter switch between the window and the full screen; the game
// never sees them.
bool isFullscreenToggle(SDL_Keycode key, Uint16 modifiers);

}  // namespace platform
