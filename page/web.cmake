# The browser build (under emcmake): the game's libraries and the web
# backend become cribbage.js and cribbage.wasm beside index.html and the
# page's modules in the build directory. Serve that directory over HTTP and
# open index.html.

set(CRIB_WEB_DIR ${CMAKE_SOURCE_DIR}/page)
# The browser's backend: the canvas, the keys, the tones and the clock.
set(CRIB_WEB_BACKEND_DIR ${CMAKE_SOURCE_DIR}/platform/web)

# The game ends its waits and its program by C++ exceptions. The page is
# built for size (-Os, with link-time optimisation): the module is
# downloaded at every visit, and the game's decisions take far less time
# than its own pauses either way.
foreach(lib crib_platform crib_state crib_ui crib_board crib_scoring crib_records crib_save crib_game
    crib_records_json crib_review)
  target_compile_options(${lib} PRIVATE -fexceptions -Os -flto)
endforeach()
add_executable(cribbage-web
  ${CRIB_WEB_DIR}/web_main.cpp
  ${CRIB_WEB_BACKEND_DIR}/web_backend.cpp
  ${CRIB_WEB_BACKEND_DIR}/web_glue.cpp)
target_compile_options(cribbage-web PRIVATE -fexceptions -Os -flto)
target_link_libraries(cribbage-web PRIVATE crib_game)
set_target_properties(cribbage-web PROPERTIES OUTPUT_NAME cribbage SUFFIX .js)
# Every wait of the game's sequential code yields to the browser: Asyncify
# lets a function on the stack during a wait unwind and resume later. Only
# the functions listed can be on that stack; instrumenting the rest (the C
# and C++ libraries above all) would nearly double the module. The entries
# are patterns over demangled function names: the functions of each
# namespace of the game that has waits (so a function moved between files
# or folders stays covered). A template or a lambda of deduced type that
# waits would need a pattern of its own, since its demangled name begins
# with its return type ("auto game::..."): none does today. A function of
# another namespace that only takes the game's types (the save format's,
# the narration's) is left alone. The scoring layer, the
# records and the save format only compute: they are never on the stack
# during a wait. A namespace, or a function outside every namespace, that
# waits must be added here. A function missing from the list makes the page
# stop with an "unreachable" error at its first wait, which the browser
# test reports; a pattern that matches nothing makes the link warn.
set(CRIB_WEB_ASYNCIFY_ONLY
  main
  "game::*"
  "ui::*"
  "board::*"
  "platform::*"
  # the command handlers the game installs are called through std::function
  "*function<void ()>::operator()*"
  "*__function::__func<*>::operator()()")
list(JOIN CRIB_WEB_ASYNCIFY_ONLY "\n" CRIB_WEB_ASYNCIFY_TEXT)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/asyncify-only.txt CONTENT "${CRIB_WEB_ASYNCIFY_TEXT}\n")
target_link_options(cribbage-web PRIVATE
  -fexceptions
  -Os
  -flto
  -sASYNCIFY
  -sASYNCIFY_ONLY=@${CMAKE_BINARY_DIR}/asyncify-only.txt
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  # the smaller allocator: the game allocates little, and rarely
  -sMALLOC=emmalloc
  -sENVIRONMENT=web
  # an ES module whose default export starts the game: the page's entry
  # (main.js) imports it and hands it the page's hooks as Module.page
  -sMODULARIZE=1
  -sEXPORT_ES6=1
  -sEXPORT_NAME=createGame
  # first in cribbage.js: the browser compiles the whole script as it arrives
  "SHELL:--extern-pre-js ${CRIB_WEB_DIR}/compile_hint.js")
# emcc instruments the module for Asyncify after its last optimisation;
# one more pass for size over the instrumented code takes off about 3%.
# Only the features emcc's output has are allowed (no newer instructions
# for older browsers).
find_program(CRIB_WASM_OPT wasm-opt REQUIRED)
add_custom_command(TARGET cribbage-web POST_BUILD
  COMMAND ${CRIB_WASM_OPT} -Oz --mvp-features --enable-mutable-globals
          ${CMAKE_BINARY_DIR}/cribbage.wasm -o ${CMAKE_BINARY_DIR}/cribbage.wasm
  COMMAND ${CMAKE_COMMAND} -DGLUE=${CMAKE_BINARY_DIR}/cribbage.js -P ${CRIB_WEB_DIR}/patch_glue.cmake
  COMMENT "Optimising cribbage.wasm for size after Asyncify, and the start of cribbage.js")
set_property(TARGET cribbage-web APPEND PROPERTY LINK_DEPENDS
  ${CRIB_WEB_DIR}/compile_hint.js ${CRIB_WEB_DIR}/patch_glue.cmake ${CMAKE_BINARY_DIR}/asyncify-only.txt)

# The statistics, the coach's review and what the page needs to know of a
# record: a module of its own, an ES module run by the page in a worker
# (review_worker.js imports it and handles the page's messages) and fetched
# only after the game's first frame, so the game's module carries none of
# it.
add_executable(cribbage-review-web ${CRIB_WEB_DIR}/review_worker.cpp)
target_compile_options(cribbage-review-web PRIVATE -fexceptions -Os -flto)
target_link_libraries(cribbage-review-web PRIVATE crib_review crib_records_json)
set_target_properties(cribbage-review-web PROPERTIES OUTPUT_NAME cribbage-review SUFFIX .js)
target_link_options(cribbage-review-web PRIVATE
  -fexceptions
  -Os
  -flto
  -sENVIRONMENT=worker
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8
  -sMODULARIZE=1
  -sEXPORT_ES6=1
  -sEXPORT_NAME=createReview)

# The page itself (emcc's own page step is not used), its style, the app's
# manifest and icons, and the service worker that keeps them all for
# playing offline. The icons are drawn by gen_icon, built for this machine
# (CRIB_HOST_GEN_ICON); the worker names its version by a digest of every
# file it keeps, so a new build served is a new version.
set(CRIB_HOST_GEN_ICON "" CACHE FILEPATH "gen_icon program built for this machine, to draw the app's icons")
if(NOT CRIB_HOST_GEN_ICON)
  message(FATAL_ERROR "the browser build needs CRIB_HOST_GEN_ICON (page/build.sh passes it)")
endif()
# The page's modules, one idea a file (docs/web.md); main.js is its entry.
set(CRIB_WEB_MODULES
  main.js game.js dom.js layout.js input.js audio.js notice.js downloads.js restore.js resume.js
  opponent.js table.js touchbar.js awake.js service.js store.js review.js settings.js stats.js coach.js
  companion.js mirror.js large_text.js keep_in_view.js)
set(CRIB_WEB_COPIED index.html review.html review_page.js page.css manifest.webmanifest ${CRIB_WEB_MODULES})
# The review worker's own script, kept with the review's module.
set(CRIB_WEB_COPIED_LATER review_worker.js)
set(CRIB_WEB_ICON_SIZES 180 192 512)
set(CRIB_WEB_OUTPUTS)
foreach(name ${CRIB_WEB_COPIED} ${CRIB_WEB_COPIED_LATER})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${CRIB_WEB_DIR}/${name} ${CMAKE_BINARY_DIR}/${name}
    DEPENDS ${CRIB_WEB_DIR}/${name}
    COMMENT "Copying ${name}")
  list(APPEND CRIB_WEB_OUTPUTS ${CMAKE_BINARY_DIR}/${name})
endforeach()
foreach(size ${CRIB_WEB_ICON_SIZES})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icon-${size}.png
    COMMAND ${CRIB_HOST_GEN_ICON} ${CMAKE_BINARY_DIR}/icon-${size}.png ${size}
    DEPENDS ${CRIB_HOST_GEN_ICON}
    COMMENT "Drawing the ${size}x${size} icon")
  list(APPEND CRIB_WEB_OUTPUTS ${CMAKE_BINARY_DIR}/icon-${size}.png)
endforeach()
add_custom_target(cribbage-web-page DEPENDS ${CRIB_WEB_OUTPUTS})
add_dependencies(cribbage-web cribbage-web-page cribbage-review-web)

# The worker keeps the page's files when it is installed, and the review's
# module (which only a player with games kept needs) once the page has
# fetched it.
set(CRIB_WEB_FIRST ${CRIB_WEB_COPIED} cribbage.js cribbage.wasm)
foreach(size ${CRIB_WEB_ICON_SIZES})
  list(APPEND CRIB_WEB_FIRST icon-${size}.png)
endforeach()
set(CRIB_WEB_LATER ${CRIB_WEB_COPIED_LATER} cribbage-review.js cribbage-review.wasm)
set(CRIB_WEB_KEPT ${CRIB_WEB_FIRST} ${CRIB_WEB_LATER})
list(JOIN CRIB_WEB_FIRST "," CRIB_WEB_FIRST_TEXT)
list(JOIN CRIB_WEB_LATER "," CRIB_WEB_LATER_TEXT)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} -DFILES=${CRIB_WEB_FIRST_TEXT} -DLATER=${CRIB_WEB_LATER_TEXT}
          -DTEMPLATE=${CRIB_WEB_DIR}/sw.js.in -P ${CRIB_WEB_DIR}/stamp_worker.cmake
  DEPENDS cribbage-web cribbage-review-web ${CRIB_WEB_OUTPUTS} ${CRIB_WEB_DIR}/sw.js.in ${CRIB_WEB_DIR}/stamp_worker.cmake
  COMMENT "Writing the service worker")
# Everything the page serves.
add_custom_target(cribbage-web-app ALL DEPENDS ${CMAKE_BINARY_DIR}/sw.js)

# `cmake --install build-web --prefix DIR` (or with DESTDIR) puts the page in
# DIR as static files for any web server: everything the page serves and
# the service worker, nothing else.
list(TRANSFORM CRIB_WEB_KEPT PREPEND ${CMAKE_BINARY_DIR}/ OUTPUT_VARIABLE CRIB_WEB_INSTALLED)
install(FILES ${CRIB_WEB_INSTALLED} ${CMAKE_BINARY_DIR}/sw.js DESTINATION .)

# The expert's time per decision as the page runs it (-Os with link-time
# optimisation; the scoring functions are not instrumented by Asyncify in
# the page either, since they never wait), under Node.js:
#   NODE_PATH=/usr/share/nodejs cmake --build build-web --target expert-decisions-web
#   node build-web/expert-decisions-web.js expert 300
add_executable(expert-decisions-web EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/expert_decisions.cpp)
target_compile_options(expert-decisions-web PRIVATE -fexceptions -Os -flto)
target_link_libraries(expert-decisions-web PRIVATE crib_scoring)
target_link_options(expert-decisions-web PRIVATE
  -fexceptions
  -Os
  -flto
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=node
  # The module is read from the disk and compiled at once: Node.js 18 and
  # later have a fetch of their own, which this emscripten would otherwise
  # use on the file's path and fail ("Failed to parse URL").
  -sWASM_ASYNC_COMPILATION=0)
