# The WebAssembly build (the `web` preset, through scripts/web): the
# libraries come from STORYGAME_WEB_PREFIX, built there from the
# distribution's sources; the game becomes a page with its content packed
# beside it.
set(STORYGAME_WEB_PREFIX "" CACHE PATH "The libraries built for WebAssembly (scripts/web makes them)")
if(NOT STORYGAME_WEB_PREFIX OR NOT EXISTS "${STORYGAME_WEB_PREFIX}/lib")
  message(FATAL_ERROR "STORYGAME_WEB_PREFIX does not name the web libraries: build with scripts/web")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${STORYGAME_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${STORYGAME_WEB_PREFIX}")
# The compiler's own system folder carries an SDL2 package of its own that
# would download at build time; ours come first.
foreach(package SDL2 SDL2_ttf SDL2_image SDL2_mixer GTest CLI11 pugixml nlohmann_json)
  set(${package}_DIR "${STORYGAME_WEB_PREFIX}/lib/cmake/${package}")
endforeach()
set(nlohmann_json_DIR "${STORYGAME_WEB_PREFIX}/share/cmake/nlohmann_json")
if(EXISTS "${STORYGAME_WEB_PREFIX}/share/cmake/CLI11")
  set(CLI11_DIR "${STORYGAME_WEB_PREFIX}/share/cmake/CLI11")
endif()
set(ENV{PKG_CONFIG_LIBDIR} "${STORYGAME_WEB_PREFIX}/lib/pkgconfig:${STORYGAME_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
# SDL2_image decodes PNG with its built-in decoder, yet its package still asks
# for the PNG and JPEG libraries: empty stand-ins.
foreach(target PNG::PNG JPEG::JPEG)
  if(NOT TARGET ${target})
    add_library(${target} INTERFACE IMPORTED)
  endif()
endforeach()

# Exceptions: the JSON and command-line readers report errors by throwing.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB)
set(STORYGAME_BENCH OFF CACHE BOOL "" FORCE)

# Each library function list goes through a file: a `$` on a command line
# would not survive the generator.
file(WRITE "${CMAKE_BINARY_DIR}/web-library-functions.json" "[\"$autoResumeAudioContext\",\"$dynCall\"]")

# The page: the shell, the start-up script that mounts the profile in the
# browser's database, and the content and fonts packed at the paths a run
# looks for them.
function(storygame_web_page target)
  set(web ${CMAKE_SOURCE_DIR}/web)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(fonts /usr/share/fonts/truetype/dejavu)
  target_link_options(
    ${target} PRIVATE
    "SHELL:--shell-file ${web}/shell.html"
    "SHELL:--pre-js ${web}/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@${STORYGAME_CONTENT_DIR}"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
    -lidbfs.js
    -sFETCH=1
    -sMINIFY_HTML=0
    -sEXIT_RUNTIME=0
    "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"ccall\",\"UTF8ToString\"]"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-functions.json")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/pre.js)
endfunction()

# The test programs run under node and read the source tree's files directly.
function(storygame_web_test target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sFETCH=1
                      "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-functions.json")
endfunction()

# The libraries are static, and their packages name the targets so
# ("SDL2_ttf::SDL2_ttf-static"): the plain names point at those.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
foreach(library SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer)
  if(NOT TARGET ${library} AND TARGET ${library}-static)
    add_library(${library} INTERFACE IMPORTED)
    target_link_libraries(${library} INTERFACE ${library}-static)
  endif()
endforeach()
