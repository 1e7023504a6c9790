// The calls from the web backend into its page (page/, bound in
// web_glue.cpp). Positions are on the 640x480 screen; times are the page's
// monotonic clock in milliseconds (emscripten_get_now).
#pragma once

#include <emscripten/em_macros.h>

#include <cstdint>

extern "C" {

// Binds the canvas and the input listeners; false when the page has no
// canvas it can draw on.
bool crib_web_start();
// Shows 640 * 480 pixels of R, G, B, A bytes.
void crib_web_present(const uint8_t* rgba);
// The next queued input event, 0 when there is none. A key (1) leaves its
// code in fields[0]: 1-255 a character, 256 + n the key with scan code n. A
// press (2) leaves the button bit (1 left, 2 right) and x, y in fields[0..2]
// and when it happened in *time.
int crib_web_next_event(int* fields, double* time);
// The buttons held now (bit 0 left, bit 1 right); the pointer's position and
// how many times it has moved in fields[0..2].
int crib_web_pointer(int* fields);
void crib_web_show_pointer(bool visible);
// The two waits suspend the game's code, so they are imported under their
// asynchronous names. crib_web_wait_for_input returns when the page has
// had input (a key, a press, a release, a move with a button held) since
// it last returned, or when the page is being closed; crib_web_sleep after
// ms milliseconds, or sooner when the page is being closed.
void crib_web_wait_for_input() EM_IMPORT(__asyncjs__crib_web_wait_for_input);
void crib_web_sleep(int ms) EM_IMPORT(__asyncjs__crib_web_sleep);
// Returns once the page has shown the first frame and laid itself out around
// it (or is being closed): the page paints that frame before the game goes
// on, and lays out its panel only after.
void crib_web_first_shown() EM_IMPORT(__asyncjs__crib_web_first_shown);
// True once the page is being closed or reloaded.
bool crib_web_closing();
// Queues a square wave (hz 0: silence) after the tones already queued.
void crib_web_tone(int hz, double seconds);
void crib_web_set_title(const char* title);
// A printed text for the page's transcript (window.cribTranscript).
void crib_web_transcript(const char* line);
// The page says the game has ended; message, when not empty, is shown too.
void crib_web_ended(int status, const char* message);
// A restore the player asked for with the page's Restore control (or its
// Resume): true when the page holds one, with the byte counts of the chosen
// save, of its companion and of the record file in sizes[0..2] (-1 when
// there is none).
bool crib_web_restore_asked(int* sizes);
// Copies the chosen file (which 0 the save, 1 the companion, 2 the record
// file) to bytes and its name, cut to fit and ended by a NUL, to name
// (nameSize bytes).
void crib_web_restore_file(int which, uint8_t* bytes, char* name, int nameSize);
// The answer to the request, which the page then forgets: accepted when the
// game restarts in the saved position; notice is what the page shows beside
// the canvas (the reason when nothing was restored).
void crib_web_restore_answer(bool accepted, const char* notice);
}
