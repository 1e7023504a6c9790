// The bindings of web_glue.h: each forwards to the page's hooks, which the
// page hands the module as Module.page when it starts it (page/main.js).
// The module's memory is read and written here, so the page itself deals
// in plain values: events and the pointer as objects, frames and files as
// byte arrays.
#include "platform/web/web_glue.h"

#include <emscripten.h>

EM_JS(bool, crib_web_start, (), { return Module.page.start(); });

EM_JS(void, crib_web_present, (const uint8_t* rgba),
      { Module.page.present(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4)); });

EM_JS(int, crib_web_next_event, (int* fields, double* time), {
  var e = Module.page.nextEvent();
  if (!e) return 0;
  HEAP32[fields >> 2] = e.a;
  HEAP32[(fields >> 2) + 1] = e.x;
  HEAP32[(fields >> 2) + 2] = e.y;
  HEAPF64[time >> 3] = e.time;
  return e.kind;
});

EM_JS(int, crib_web_pointer, (int* fields), {
  var p = Module.page.pointer();
  HEAP32[fields >> 2] = p.x;
  HEAP32[(fields >> 2) + 1] = p.y;
  HEAP32[(fields >> 2) + 2] = p.moves;
  return p.buttons;
});

EM_JS(void, crib_web_show_pointer, (bool visible), { Module.page.showPointer(visible); });

EM_ASYNC_JS(void, crib_web_wait_for_input, (), { await Module.page.waitForInput(); });

EM_ASYNC_JS(void, crib_web_sleep, (int ms), { await Module.page.sleep(ms); });

EM_ASYNC_JS(void, crib_web_first_shown, (), { await Module.page.firstShown(); });

EM_JS(bool, crib_web_closing, (), { return Module.page.closing(); });

EM_JS(void, crib_web_tone, (int hz, double seconds), { Module.page.tone(hz, seconds); });

EM_JS(void, crib_web_set_title, (const char* title), { document.title = UTF8ToString(title); });

EM_JS(void, crib_web_transcript, (const char* line),
      { Module.page.transcript(UTF8ToString(line)); });

EM_JS(void, crib_web_ended, (int status, const char* message),
      { Module.page.ended(status, UTF8ToString(message)); });

// The sizes of the save, its companion and the record (-1: none).
EM_JS(bool, crib_web_restore_asked, (int* sizes), {
  var s = Module.page.restoreSizes();
  if (!s) return false;
  for (var i = 0; i < 3; ++i) HEAP32[(sizes >> 2) + i] = s[i];
  return true;
});

// stringToUTF8 cuts a name that does not fit at a whole character.
EM_JS(void, crib_web_restore_file, (int which, uint8_t* bytes, char* name, int nameSize), {
  var f = Module.page.restoreFile(which);
  HEAPU8.set(f.bytes, bytes);
  stringToUTF8(f.name, name, nameSize);
});

EM_JS(void, crib_web_restore_answer, (bool accepted, const char* notice),
      { Module.page.restoreAnswer(accepted, UTF8ToString(notice)); });
