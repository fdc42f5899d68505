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

# What pavlette.data holds: the asset folders the game reads, less what a page never opens, with
# the font cut to the glyphs the game's texts can show (cmake/web/pack_assets.py says what and
# why). Laid out in <build>/packed; the link packs it, and relinks when it changes.
function(pavlette_web_pack target)
  find_program(PAVLETTE_PYFTSUBSET pyftsubset)
  if(NOT PAVLETTE_PYFTSUBSET)
    message(FATAL_ERROR "The web build needs pyftsubset to pack the font (Debian: fonttools)")
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(_dirs AdWorld Fonts Localization Resources Scenes)
  set(_sources engine shell ads consent debug_tools game sdk)
  set(_globs)
  foreach(_dir ${_dirs})
    list(APPEND _globs ${CMAKE_SOURCE_DIR}/assets/${_dir}/*)
  endforeach()
  foreach(_dir ${_sources})
    list(APPEND _globs ${CMAKE_SOURCE_DIR}/${_dir}/*.cpp ${CMAKE_SOURCE_DIR}/${_dir}/*.h)
  endforeach()
  file(GLOB_RECURSE _inputs CONFIGURE_DEPENDS ${_globs})
  list(TRANSFORM _sources PREPEND ${CMAKE_SOURCE_DIR}/)
  set(_out ${CMAKE_BINARY_DIR}/packed)
  set(_release)
  if(PAVLETTE_RELEASE)
    set(_release --release)
  endif()
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packed.stamp
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/web/pack_assets.py ${CMAKE_SOURCE_DIR}/assets ${_out}
            ${_release} --sources ${_sources}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/packed.stamp
    DEPENDS ${_inputs} ${CMAKE_SOURCE_DIR}/cmake/web/pack_assets.py ${CMAKE_SOURCE_DIR}/cmake/web/subset_font.py
    COMMENT "Packing the web build's assets" VERBATIM)
  add_custom_target(${target}_pack DEPENDS ${CMAKE_BINARY_DIR}/packed.stamp)
  add_dependencies(${target} ${target}_pack)
  target_link_options(${target} PRIVATE "SHELL:--preload-file ${_out}@/assets")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/packed.stamp)
endfunction()
