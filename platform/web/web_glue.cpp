// The bindings of web_glue.h: each forwards to the page side, CribWeb, which
// web_page.js defines ahead of the module.
#include "platform/web/web_glue.h"

#include <emscripten.h>

EM_JS(bool, crib_web_start, (), { return CribWeb.start(); });

EM_JS(void, crib_web_present, (const uint8_t* rgba), { CribWeb.present(rgba); });

EM_JS(int, crib_web_next_event, (int* fields, double* time),
      { return CribWeb.nextEvent(fields, time); });

EM_JS(int, crib_web_pointer, (int* fields), { return CribWeb.pointerState(fields); });

EM_JS(void, crib_web_show_pointer, (bool visible), { CribWeb.showPointer(visible); });

EM_ASYNC_JS(void, crib_web_wait_for_input, (), { await CribWeb.waitForInput(); });

EM_ASYNC_JS(void, crib_web_sleep, (int ms), { await CribWeb.sleep(ms); });

EM_ASYNC_JS(void, crib_web_first_shown, (), { await CribWeb.firstShown(); });

EM_JS(bool, crib_web_closing, (), { return CribWeb.closing(); });

EM_JS(void, crib_web_tone, (int hz, double seconds), { CribWeb.tone(hz, seconds); });

EM_JS(void, crib_web_set_title, (const char* title), { document.title = UTF8ToString(title); });

EM_JS(void, crib_web_transcript, (const char* line), { CribWeb.transcript(UTF8ToString(line)); });

EM_JS(void, crib_web_ended, (int status, const char* message),
      { CribWeb.ended(status, UTF8ToString(message)); });

EM_JS(bool, crib_web_restore_asked, (int* sizes), { return CribWeb.restoreAsked(sizes); });

EM_JS(void, crib_web_restore_file, (int which, uint8_t* bytes, char* name, int nameSize),
      { CribWeb.restoreFile(which, bytes, name, nameSize); });

EM_JS(void, crib_web_restore_answer, (bool accepted, const char* notice),
      { CribWeb.restoreAnswer(accepted, UTF8ToString(notice)); });
