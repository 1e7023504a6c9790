# Writes sw.js into DIR from TEMPLATE: the list FILES (names in DIR, separated by commas) is what
# the worker keeps, and its version is a digest of their contents.
#   cmake -DDIR=... -DFILES=a,b -DTEMPLATE=sw.js.in -P stamp_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(quoted "")
foreach(name ${FILES})
  file(SHA256 ${DIR}/${name} one)
  string(APPEND digests "${name} ${one}\n")
  list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 CRIB_WEB_VERSION)
list(JOIN quoted ", " CRIB_WEB_FILES)
configure_file(${TEMPLATE} ${DIR}/sw.js.tmp @ONLY)
file(RENAME ${DIR}/sw.js.tmp ${DIR}/sw.js)
