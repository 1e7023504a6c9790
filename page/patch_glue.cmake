# Takes one cost off the start of cribbage.js as emcc writes it: the file
# system's error type gets Error's prototype without a new Error made for it
# (making one records where the script is, which costs a phone about 10 ms
# before the page's first frame, as much again with a debugger attached).
# Each replacement must match exactly once: another emscripten that writes
# its glue differently stops the build here, for this file to be brought up
# to date.
#   cmake -DGLUE=cribbage.js -P patch_glue.cmake
file(READ ${GLUE} text)
set(from "FS.ErrnoError.prototype=new Error;")
set(to "FS.ErrnoError.prototype=Object.create(Error.prototype);")
string(FIND "${text}" "${to}" done)
if(done EQUAL -1)
  string(FIND "${text}" "${from}" first)
  string(FIND "${text}" "${from}" last REVERSE)
  if(first EQUAL -1 OR NOT first EQUAL last)
    message(FATAL_ERROR "${GLUE}: \"${from}\" is not there exactly once; see page/patch_glue.cmake")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  file(WRITE ${GLUE}.tmp "${text}")
  file(RENAME ${GLUE}.tmp ${GLUE})
endif()
