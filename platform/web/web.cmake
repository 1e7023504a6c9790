# The browser build (under emcmake): the game's libraries and the web
# backend become cribbage.js and cribbage.wasm beside index.html in the build
# directory. Serve that directory over HTTP and open index.html.

set(CRIB_WEB_DIR ${CMAKE_SOURCE_DIR}/platform/web)

# The game ends its waits and its program by C++ exceptions. The page is
# built for size (-Os): the module is downloaded at every visit, and the
# game's decisions take far less time than its own pauses either way.
foreach(lib crib_platform crib_state crib_ui crib_board crib_scoring crib_game)
  target_compile_options(${lib} PRIVATE -fexceptions -Os)
endforeach()
add_executable(cribbage-web
  ${CRIB_WEB_DIR}/web_main.cpp
  ${CRIB_WEB_DIR}/web_backend.cpp
  ${CRIB_WEB_DIR}/web_glue.cpp)
target_compile_options(cribbage-web PRIVATE -fexceptions -Os)
target_link_libraries(cribbage-web PRIVATE crib_game)
set_target_properties(cribbage-web PROPERTIES OUTPUT_NAME cribbage SUFFIX .js)
# Every wait of the game's sequential code yields to the browser: Asyncify
# lets a function on the stack during a wait unwind and resume later. Only
# the functions listed can be on that stack; instrumenting the rest (the C
# and C++ libraries above all) would nearly double the module. The entries
# are patterns over demangled function names, one per namespace of the
# game, so a function moved between files or folders stays covered; a
# namespace, or a function outside every namespace, that waits must be
# added here. A function missing from the list makes the page stop with an
# "unreachable" error at its first wait, which the browser test reports.
set(CRIB_WEB_ASYNCIFY_ONLY
  main
  # the game's namespaces; the leading * also takes in templates, whose
  # demangled names begin with the return type
  "*game::*"
  "*ui::*"
  "*board::*"
  "*scoring::*"
  "*platform::*"
  # the command handlers the game installs are called through std::function
  "*function<void ()>::operator()*"
  "*__value_func<void ()>::operator()*")
list(JOIN CRIB_WEB_ASYNCIFY_ONLY "\n" CRIB_WEB_ASYNCIFY_TEXT)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/asyncify-only.txt CONTENT "${CRIB_WEB_ASYNCIFY_TEXT}\n")
target_link_options(cribbage-web PRIVATE
  -fexceptions
  -Os
  -sASYNCIFY
  -sASYNCIFY_ONLY=@${CMAKE_BINARY_DIR}/asyncify-only.txt
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  --pre-js ${CRIB_WEB_DIR}/web_page.js)
set_property(TARGET cribbage-web APPEND PROPERTY LINK_DEPENDS
  ${CRIB_WEB_DIR}/web_page.js ${CMAKE_BINARY_DIR}/asyncify-only.txt)

# The page itself; emcc's own page step is not used.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CRIB_WEB_DIR}/index.html ${CMAKE_BINARY_DIR}/index.html
  DEPENDS ${CRIB_WEB_DIR}/index.html
  COMMENT "Copying the game's page")
add_custom_target(cribbage-web-page DEPENDS ${CMAKE_BINARY_DIR}/index.html)
add_dependencies(cribbage-web cribbage-web-page)

# The expert's time per decision as the page runs it (-Os, the scoring
# functions instrumented by Asyncify), under Node.js:
#   cmake --build build-web --target expert-decisions-web
#   node build-web/expert-decisions-web.js expert 300
add_executable(expert-decisions-web EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/expert_decisions.cpp)
target_compile_options(expert-decisions-web PRIVATE -fexceptions -Os)
target_link_libraries(expert-decisions-web PRIVATE crib_scoring)
target_link_options(expert-decisions-web PRIVATE
  -fexceptions
  -Os
  -sASYNCIFY
  -sASYNCIFY_ONLY=@${CMAKE_BINARY_DIR}/asyncify-only.txt
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=node)
