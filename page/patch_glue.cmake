# Takes two costs off the start of cribbage.js as emcc writes it, each of
# which the page's first frame waits for:
# - the file system's error type gets Error's prototype without a new Error
#   made for it (making one records where the script is, which costs a
#   phone about 10 ms, as much again with a debugger attached);
# - a new file or directory in the in-memory file system is looked for in
#   its table of names, not by a lookup that throws when the name is free:
#   the start makes some twenty directories and devices, and each throw
#   makes the browser record where it was thrown (about 8 ms on a phone).
#   Directories of other file systems (/proc/self/fd) keep the lookup.
# Each replacement must match exactly once: another emscripten that writes
# its glue differently stops the build here, for this file to be brought up
# to date.
#   cmake -DGLUE=cribbage.js -P patch_glue.cmake
file(READ ${GLUE} text)
set(changed FALSE)
function(replace_once from to)
  string(FIND "${text}" "${to}" done)
  if(NOT done EQUAL -1)
    return()
  endif()
  string(FIND "${text}" "${from}" first)
  string(FIND "${text}" "${from}" last REVERSE)
  if(first EQUAL -1 OR NOT first EQUAL last)
    message(FATAL_ERROR "${GLUE}: \"${from}\" is not there exactly once; see page/patch_glue.cmake")
  endif()
  string(REPLACE "${from}" "${to}" replaced "${text}")
  set(text "${replaced}" PARENT_SCOPE)
  set(changed TRUE PARENT_SCOPE)
endfunction()
replace_once("FS.ErrnoError.prototype=new Error;"
             "FS.ErrnoError.prototype=Object.create(Error.prototype);")
replace_once("mayCreate:(dir,name)=>{try{"
             "mayCreate:(dir,name)=>{if(dir.node_ops.lookup===MEMFS.node_ops.lookup&&!FS.mayLookup(dir)){for(var n=FS.nameTable[FS.hashName(dir.id,name)];n;n=n.name_next){if(n.parent.id===dir.id&&n.name===name)return 20}return FS.nodePermissions(dir,\"wx\")}try{")
if(changed)
  file(WRITE ${GLUE}.tmp "${text}")
  file(RENAME ${GLUE}.tmp ${GLUE})
endif()
