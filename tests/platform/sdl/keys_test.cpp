// Keys as the game reads them: one character, or character 0 and a scan code.
#include <gtest/gtest.h>

#include "platform/sdl_keys.h"

namespace {

std::string scan(int code) { return std::string(1, '\0') + static_cast<char>(code); }

TEST(KeyFromKeydown, GivesCharactersAndScanCodes) {
  struct Case {
    SDL_Keycode key;
    Uint16 mod;
    std::string expected;
  } cases[] = {
      {SDLK_RETURN, KMOD_NONE, "\r"},
      {SDLK_KP_ENTER, KMOD_NUM, "\r"},
      {SDLK_BACKSPACE, KMOD_NONE, "\b"},
      {SDLK_TAB, KMOD_NONE, "\t"},
      {SDLK_ESCAPE, KMOD_NONE, "\x1b"},
      {SDLK_ESCAPE, KMOD_SHIFT, "\x1b"},
      {SDLK_UP, KMOD_NONE, scan(72)},
      {SDLK_DOWN, KMOD_NONE, scan(80)},
      {SDLK_LEFT, KMOD_NONE, scan(75)},
      {SDLK_RIGHT, KMOD_NONE, scan(77)},
      {SDLK_HOME, KMOD_NONE, scan(71)},
      {SDLK_END, KMOD_NONE, scan(79)},
      {SDLK_PAGEUP, KMOD_NONE, scan(73)},
      {SDLK_PAGEDOWN, KMOD_NONE, scan(81)},
      {SDLK_INSERT, KMOD_NONE, scan(82)},
      {SDLK_DELETE, KMOD_NONE, scan(83)},
      {SDLK_F1, KMOD_NONE, scan(59)},
      {SDLK_F5, KMOD_NONE, scan(63)},
      {SDLK_F10, KMOD_NONE, scan(68)},
      {SDLK_F12, KMOD_NONE, scan(134)},
      {SDLK_c, KMOD_LCTRL, "\x03"},
      {SDLK_z, KMOD_RCTRL, "\x1a"},
      // keypad: cursor keys with Num Lock off, digits come as text with it on
      {SDLK_KP_8, KMOD_NONE, scan(72)},
      {SDLK_KP_0, KMOD_NONE, scan(82)},
      {SDLK_KP_PERIOD, KMOD_NONE, scan(83)},
      {SDLK_KP_8, KMOD_NUM, ""},
      // left to text input, or no key at all
      {SDLK_a, KMOD_NONE, ""},
      {SDLK_a, KMOD_SHIFT, ""},
      {SDLK_1, KMOD_NONE, ""},
      {SDLK_SPACE, KMOD_NONE, ""},
      {SDLK_LSHIFT, KMOD_LSHIFT, ""},
      {SDLK_LCTRL, KMOD_LCTRL, ""},
      {SDLK_CAPSLOCK, KMOD_NONE, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::keyFromKeydown(c.key, c.mod), c.expected)
        << SDL_GetKeyName(c.key) << " mod " << c.mod;
  }
}

TEST(KeyFromText, KeepsPrintableCharactersOnly) {
  struct Case {
    const char* text;
    std::string expected;
  } cases[] = {
      {"a", "a"},
      {"Q", "Q"},
      {"6", "6"},
      {" ", " "},
      {"~", "~"},
      {"ab", "ab"},
      {"\x7f", ""},
      {"\x01", ""},
      {"\xc3\xa9", "\xe9"},  // e acute, as its Latin-1 byte
      {"\xe2\x82\xac", ""},  // the euro sign has no byte
      {"\xe2\x82\xac"
       "g",
       "g"},  // and is skipped whole
      {"\xf0\x9f\x82\xa1"
       "h",
       "h"},  // so is a four-byte character
  };
  for (const Case& c : cases) EXPECT_EQ(platform::keyFromText(c.text), c.expected) << c.text;
}

TEST(IsFullscreenToggle, F11AndAltEnterOnly) {
  struct Case {
    SDL_Keycode key;
    Uint16 mod;
    bool toggles;
  } cases[] = {
      {SDLK_F11, KMOD_NONE, true},      {SDLK_F11, KMOD_SHIFT, true},
      {SDLK_RETURN, KMOD_LALT, true},   {SDLK_RETURN, KMOD_RALT, true},
      {SDLK_KP_ENTER, KMOD_LALT, true}, {SDLK_RETURN, KMOD_NONE, false},
      {SDLK_RETURN, KMOD_CTRL, false},  {SDLK_F10, KMOD_NONE, false},
      {SDLK_F12, KMOD_NONE, false},     {SDLK_ESCAPE, KMOD_LALT, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::isFullscreenToggle(c.key, c.mod), c.toggles)
        << SDL_GetKeyName(c.key) << " mod " << c.mod;
  }
}

}  // namespace
