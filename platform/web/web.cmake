# The browser build (under emcmake): the game's libraries and the web
# backend become cribbage.js and cribbage.wasm beside index.html in the build
# directory. Serve that directory over HTTP and open index.html.

set(CRIB_WEB_DIR ${CMAKE_SOURCE_DIR}/platform/web)

# The game ends its waits and its program by C++ exceptions.
foreach(lib crib_platform crib_state crib_ui crib_board crib_scoring crib_game)
  target_compile_options(${lib} PRIVATE -fexceptions)
endforeach()
add_executable(cribbage-web
  ${CRIB_WEB_DIR}/web_main.cpp
  ${CRIB_WEB_DIR}/web_backend.cpp
  ${CRIB_WEB_DIR}/web_glue.cpp)
target_compile_options(cribbage-web PRIVATE -fexceptions)
target_link_libraries(cribbage-web PRIVATE crib_game)
set_target_properties(cribbage-web PROPERTIES OUTPUT_NAME cribbage SUFFIX .js)
target_link_options(cribbage-web PRIVATE
  -fexceptions
  # Every wait of the game's sequential code yields to the browser.
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  --pre-js ${CRIB_WEB_DIR}/web_page.js)
set_property(TARGET cribbage-web APPEND PROPERTY LINK_DEPENDS ${CRIB_WEB_DIR}/web_page.js)

# The page itself; emcc's own page step is not used.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CRIB_WEB_DIR}/index.html ${CMAKE_BINARY_DIR}/index.html
  DEPENDS ${CRIB_WEB_DIR}/index.html
  COMMENT "Copying the game's page")
add_custom_target(cribbage-web-page DEPENDS ${CMAKE_BINARY_DIR}/index.html)
add_dependencies(cribbage-web cribbage-web-page)
