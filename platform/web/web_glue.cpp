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

EM_JS(void, crib_web_opponent, (char* name, int size),
      { stringToUTF8(CribWeb.opponent(), name, size); });

EM_JS(void, crib_web_transcript, (const char* line), { CribWeb.transcript(UTF8ToString(line)); });

EM_JS(void, crib_web_offer_download, (const char* name, const uint8_t* data, int size),
      { CribWeb.offerDownload(UTF8ToString(name), HEAPU8.slice(data, data + size)); });

EM_JS(void, crib_web_ended, (int status, const char* message),
      { CribWeb.ended(status, UTF8ToString(message)); });

EM_JS(bool, crib_web_restore_asked, (int* sizes), { return CribWeb.restoreAsked(sizes); });

EM_JS(void, crib_web_restore_file, (int which, uint8_t* bytes, char* name, int nameSize),
      { CribWeb.restoreFile(which, bytes, name, nameSize); });

EM_JS(void, crib_web_restore_answer, (bool accepted, const char* notice),
      { CribWeb.restoreAnswer(accepted, UTF8ToString(notice)); });

EM_JS(void, crib_web_table, (int player, int computer, int crib, const char* opponent),
      { CribApp.table(player, computer, crib, UTF8ToString(opponent)); });

EM_JS(void, crib_web_position_kept, (const char* save, const char* companion, const char* record),
      { CribWeb.positionKept(UTF8ToString(save), UTF8ToString(companion), UTF8ToString(record)); });

EM_JS(void, crib_web_record_kept, (const char* name, const char* text),
      { CribWeb.recordKept(UTF8ToString(name), UTF8ToString(text)); });

EM_JS(void, crib_web_pace, (char* pace, int size), { stringToUTF8(CribWeb.pace(), pace, size); });
