/* A stand-in for libspeechd.so.2 with its three calls, for the speech
   tests: each spd_say appends its words and a newline to the file named by
   CRIB_FAKE_SPEECHD_LOG; with CRIB_FAKE_SPEECHD_STUCK=1 it never returns,
   as a daemon that takes the connection and then hangs. */
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static int connection;

void* spd_open(const char* client, const char* name, const char* user, int mode) {
  (void)client;
  (void)name;
  (void)user;
  (void)mode;
  return &connection;
}

int spd_say(void* c, int priority, const char* text) {
  (void)c;
  (void)priority;
  const char* stuck = getenv("CRIB_FAKE_SPEECHD_STUCK");
  if (stuck && stuck[0] == '1')
    for (;;) pause();
  const char* path = getenv("CRIB_FAKE_SPEECHD_LOG");
  if (!path) return -1;
  FILE* out = fopen(path, "a");
  if (!out) return -1;
  fprintf(out, "%s\n", text);
  fclose(out);
  return 0;
}

void spd_close(void* c) { (void)c; }
