# Writes sw.js into DIR from TEMPLATE: the list FILES (names in DIR, separated by commas) is what
# the worker keeps when it is installed, LATER what it keeps once the page has needed it; each
# name with the SHA-256 digest of its contents, and the version a digest of them all.
#   cmake -DDIR=... -DFILES=a,b -DLATER=c -DTEMPLATE=sw.js.in -P stamp_worker.cmake
set(digests "")
foreach(list FILES LATER)
  string(REPLACE "," ";" names "${${list}}")
  set(entries "")
  foreach(name ${names})
    file(SHA256 ${DIR}/${name} one)
    string(APPEND digests "${name} ${one}\n")
    list(APPEND entries "'${name}': '${one}'")
  endforeach()
  list(JOIN entries ",\n  " CRIB_WEB_${list})
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 CRIB_WEB_VERSION)
configure_file(${TEMPLATE} ${DIR}/sw.js.tmp @ONLY)
file(RENAME ${DIR}/sw.js.tmp ${DIR}/sw.js)
