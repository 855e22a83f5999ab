# SPDX-FileCopyrightText: 2026 The Spud Line team
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The browser build (emcmake cmake): WebAssembly from Debian's emscripten, linked against the
# SDL libraries scripts/build-web-deps builds. Their installed CMake files are not used: the
# image library's asks for libpng even when images go through its built-in decoders.

set(SPUD_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(SPUD_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(SPUD_BUILD_FUZZ OFF CACHE BOOL "" FORCE)
set(SPUD_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web-deps/prefix" CACHE PATH
  "Where scripts/build-web-deps installed the web libraries")
if(NOT EXISTS "${SPUD_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${SPUD_WEB_DEPS}: run scripts/build-web-deps first")
endif()

# Without these, emscripten compiles every throw to an abort and every catch away.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(spud_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${SPUD_WEB_DEPS}/include")
  set(libs)
  foreach(lib ${ARGN})
    list(APPEND libs "${SPUD_WEB_DEPS}/lib/lib${lib}.a")
  endforeach()
  if(libs)
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}")
  endif()
endfunction()

spud_web_library(nlohmann_json::nlohmann_json)
spud_web_library(glm::glm)
spud_web_library(SDL2::SDL2 SDL2)
set_property(TARGET SDL2::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${SPUD_WEB_DEPS}/include/SDL2")
spud_web_library(SDL2_image::SDL2_image SDL2_image)
spud_web_library(SDL2_ttf::SDL2_ttf SDL2_ttf freetype)
spud_web_library(SDL2_mixer::SDL2_mixer SDL2_mixer)
foreach(t SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
  set_property(TARGET ${t} APPEND PROPERTY INTERFACE_LINK_LIBRARIES SDL2::SDL2)
endforeach()

# The page: our own HTML around the game, its scenes and assets preloaded into /game.
function(spud_web_page target)
  # The site folder holds the page and nothing else, ready to serve: index.html, .js, .wasm, .data.
  set_target_properties(${target} PROPERTIES SUFFIX ".html" OUTPUT_NAME index
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/site")
  set(options
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    # A game that cannot start returns from main: the page hears of it through onExit.
    -sEXIT_RUNTIME=1
    # Debian's emcc crashes minifying the page.
    -sMINIFY_HTML=0
    "--shell-file=${CMAKE_SOURCE_DIR}/packaging/web/shell.html"
    "--preload-file=${CMAKE_SOURCE_DIR}/scenes@/game/scenes"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/game/assets"
    # The cheers recorded in other languages stay out of the first download: each language's
    # are a package of their own (scripts/web-site-files), which the page fetches only for a
    # game speaking that language. Without it the English clips play.
    "--exclude-file=${CMAKE_SOURCE_DIR}/assets/sound/*/*"
    "--preload-file=${SPUD_LOCALE_DIR}@/game/locale")
  # Options holding '$' go through a response file: CMake's escaping would eat it.
  set(rsp "${CMAKE_CURRENT_BINARY_DIR}/${target}-web-link.rsp")
  # SDL's browser audio calls autoResumeAudioContext and dynCall, which emscripten links only
  # when asked: without them the first sound the game opens throws before the first frame.
  # The page asks the game for its language (ccall), writes that language's voices into the
  # files (FS) and then starts it (callMain).
  file(WRITE "${rsp}" "-sEXPORTED_RUNTIME_METHODS=['callMain','ccall','FS']\n"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n")
  target_link_options(${target} PRIVATE ${options} "@${rsp}")
  # files.json beside the parts: their sizes and digests, which the page checks.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_SOURCE_DIR}/scripts/web-site-files" "${CMAKE_BINARY_DIR}/site"
      "${CMAKE_SOURCE_DIR}"
    VERBATIM)
  file(GLOB voices CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/sound/*/*.ogg")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${voices}
    "${CMAKE_SOURCE_DIR}/packaging/web/shell.html" "${rsp}"
    "${CMAKE_SOURCE_DIR}/packaging/web/sw.js"
    "${CMAKE_SOURCE_DIR}/packaging/web/manifest.webmanifest" ${SPUD_CATALOGUES})
endfunction()
