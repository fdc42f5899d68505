# The web build: Debian's emscripten, one thread, the browser's own drawing, sound, storage and
# fetch behind the engine's interfaces (the web/ folders). Libraries with no web build here (SDL2
# and its image, font and mixer parts, Box2D, SQLite, libcurl) are left out with the desktop/
# sources that use them; the header-only ones (nlohmann-json, fmt, stb) come from the system.

# Only the header-only libraries of /usr/include, not the system's C headers beside them.
set(PAVLETTE_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${PAVLETTE_WEB_INCLUDE})
foreach(_lib nlohmann fmt stb)
  if(NOT EXISTS /usr/include/${_lib})
    message(FATAL_ERROR "The web build needs /usr/include/${_lib} (nlohmann-json3-dev, libfmt-dev, libstb-dev)")
  endif()
  file(CREATE_LINK /usr/include/${_lib} ${PAVLETTE_WEB_INCLUDE}/${_lib} SYMBOLIC)
endforeach()

add_library(pavlette_web_libs INTERFACE)
target_include_directories(pavlette_web_libs SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/cmake/web/compat
                           ${PAVLETTE_WEB_INCLUDE})
target_compile_definitions(pavlette_web_libs INTERFACE FMT_HEADER_ONLY=1)

# Configuration errors raise exceptions that callers catch, so exceptions must work. Routines
# hand over to each other with symmetric transfer, which needs WebAssembly tail calls (every
# current browser has them).
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
