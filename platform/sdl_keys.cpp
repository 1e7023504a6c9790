/*
 * Splits keyboard input between two stateless routes that must not overlap, or one press would
 * count twice. Key-down events yield control characters and scan codes by switch, arithmetic and
 * table lookup, while text events yield the printable characters. An empty string from either
 * means there is nothing to pass on.
 */
#include "platform/sdl_keys.h"

namespace platform {

namespace {

// Built by count because a "\0" literal would convert to an empty string.
std::string scan(int code) { return std::string(1, '\0') + static_cast<char>(code); }

// The cursor keys and their scan codes; the keypad's second meanings follow.
struct ScanKey {
  SDL_Keycode key;
  int code;
};

constexpr ScanKey kScanKeys[] = {
    {SDLK_UP, 72},   {SDLK_DOWN, 80},   {SDLK_LEFT, 75},     {SDLK_RIGHT, 77},  {SDLK_HOME, 71},
    {SDLK_END, 79},  {SDLK_PAGEUP, 73}, {SDLK_PAGEDOWN, 81}, {SDLK_INSERT, 82}, {SDLK_DELETE, 83},
    {SDLK_F1, 59},   {SDLK_F2, 60},     {SDLK_F3, 61},       {SDLK_F4, 62},     {SDLK_F5, 63},
    {SDLK_F6, 64},   {SDLK_F7, 65},     {SDLK_F8, 66},       {SDLK_F9, 67},     {SDLK_F10, 68},
    {SDLK_F12, 134},
};

constexpr ScanKey kKeypadCursor[] = {
    {SDLK_KP_8, 72}, {SDLK_KP_2, 80}, {SDLK_KP_4, 75}, {SDLK_KP_6, 77}, {SDLK_KP_7, 71},
    {SDLK_KP_1, 79}, {SDLK_KP_9, 73}, {SDLK_KP_3, 81}, {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83},
};

}  // namespace

std::string keyFromKeydown(SDL_Keycode key, Uint16 modifiers) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "\r";
    case SDLK_BACKSPACE:
      return "\b";
    case SDLK_TAB:
      return "\t";
    case SDLK_ESCAPE:
      return "\x1b";
    default:
      break;
  }
  // AltGr can be reported as Ctrl+Alt, so either modifier rules out a control character.
  if ((modifiers & KMOD_CTRL) && !(modifiers & (KMOD_ALT | KMOD_MODE)) && key >= SDLK_a &&
      key <= SDLK_z) {
    // Ctrl+C: 99 - 97 + 1 = 3.
    return std::string(1, static_cast<char>(key - SDLK_a + 1));
  }
  for (const ScanKey& k : kScanKeys) {
    if (k.key == key) return scan(k.code);
  }
  // With Num Lock on, these keys type digits, which come through keyFromText.
  if (!(modifiers & KMOD_NUM)) {
    for (const ScanKey& k : kKeypadCursor) {
      if (k.key == key) return scan(k.code);
    }
  }
  return "";
}

std::string keyFromText(const char* utf8) {
  std::string keys;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p) {
    unsigned char c = *p;
    if (c < 0x80) {
      if (c >= 0x20 && c != 0x7f) keys += static_cast<char>(c);
      ++p;
      continue;
    }
    // A two-byte sequence C2 or C3 followed by a continuation byte is
    // U+0080 to U+00FF; any other sequence is skipped whole.
    if ((c == 0xc2 || c == 0xc3) && (p[1] & 0xc0) == 0x80) {
      // C3 A9 gives 0xC0 | 0x29 = 0xE9.
      keys += static_cast<char>(((c & 0x03) << 6) | (p[1] & 0x3f));
      p += 2;
      continue;
    }
    // Stepping first guarantees progress even on a stray continuation byte; the terminating zero
    // stops the inner loop.
    ++p;
    while ((*p & 0xc0) == 0x80) ++p;
  }
  return keys;
}

bool isFullscreenToggle(SDL_Keycode key, Uint16 modifiers) {
  if (key == SDLK_F11) return true;
  // keyFromKeydown ignores Alt and returns "\r" here too, so this test has to come first.
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT);
}

}  // namespace platform
