# Libraries of the web build. SDL2 and Bullet come from the cache that scripts/build-web-deps fills
# (it prints the two prefixes; `make web` hands them in as KESTRAVA_WEB_SDL2 and KESTRAVA_WEB_BULLET).
# nlohmann-json, CLI11 and stb are Debian's headers; OpenAL and WebGL are emscripten's own.
set(KESTRAVA_WEB_SDL2 "" CACHE PATH "Install prefix of SDL2 built for emscripten")
set(KESTRAVA_WEB_BULLET "" CACHE PATH "Install prefix of Bullet built for emscripten")
foreach(var KESTRAVA_WEB_SDL2 KESTRAVA_WEB_BULLET)
  if(NOT EXISTS "${${var}}/lib")
    message(FATAL_ERROR "${var} names no built library prefix; run scripts/build-web-deps (make web does)")
  endif()
endforeach()

add_library(SDL2::SDL2 INTERFACE IMPORTED)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE ${KESTRAVA_WEB_SDL2}/include/SDL2)
target_link_libraries(SDL2::SDL2 INTERFACE ${KESTRAVA_WEB_SDL2}/lib/libSDL2.a)

add_library(kestrava_web_bullet INTERFACE)
target_include_directories(kestrava_web_bullet SYSTEM INTERFACE ${KESTRAVA_WEB_BULLET}/include/bullet)
target_link_libraries(kestrava_web_bullet INTERFACE ${KESTRAVA_WEB_BULLET}/lib/libBulletDynamics.a
  ${KESTRAVA_WEB_BULLET}/lib/libBulletCollision.a ${KESTRAVA_WEB_BULLET}/lib/libLinearMath.a)

# These libraries' headers sit straight under /usr/include, beside the desktop's own: the web build
# searches a folder of ours that holds only a link to each of their header folders.
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(headers nlohmann CLI)
  if(NOT EXISTS ${web_include}/${headers})
    file(CREATE_LINK /usr/include/${headers} ${web_include}/${headers} SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_include})
# The command lines' parser (header-only).
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${web_include})

# stb is header-only on the web: one file holds the implementations Debian's libstb would provide.
# Written only when its text changes, so a configure run does not rebuild it every time.
string(CONCAT stb_implementation
  "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n"
  "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n"
  "#include <stb_vorbis.h>\n")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/stb_implementation.cpp CONTENT "${stb_implementation}" @ONLY)
add_library(kestrava_web_stb STATIC ${CMAKE_BINARY_DIR}/stb_implementation.cpp)
target_include_directories(kestrava_web_stb SYSTEM PUBLIC /usr/include/stb)
target_compile_options(kestrava_web_stb PRIVATE -w)

# Our stand-ins for what the toolchain's C++ library lacks, and the GL header, searched before the
# library's own headers (they forward to them where those exist).
add_library(kestrava_web_compat INTERFACE)
target_include_directories(kestrava_web_compat SYSTEM BEFORE INTERFACE ${CMAKE_SOURCE_DIR}/src/compat/web)

# C++ exceptions are caught (saves and content report errors by throwing); every target compiles
# and links with them, as emscripten's JavaScript exceptions: WebAssembly's own (-fwasm-exceptions)
# would be 2% smaller on the wire, but with this emscripten (3.1.6) the page then fails in its
# first frame on a bad call out of Runtime::tick, while the node-built tools run correctly.
set(KESTRAVA_WEB_EXCEPTIONS -fexceptions CACHE STRING "How the web build compiles C++ exceptions")
add_compile_options(${KESTRAVA_WEB_EXCEPTIONS})
# The coroutine stand-in names the experimental traits; clang 14 finds those and says so each time.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(${KESTRAVA_WEB_EXCEPTIONS})
# Built for size, with link-time optimisation: the page's code is most of what a phone downloads
# before the first level (-Oz with LTO is a sixth smaller gzipped than -O3, and fast enough; the
# node-built tools run at about half their -O3 speed), in place of the build type's level.
set(KESTRAVA_WEB_OPT_LEVEL -Oz CACHE STRING "The web build's optimisation level")
foreach(lang C CXX)
  foreach(config RELEASE MINSIZEREL RELWITHDEBINFO)
    string(REGEX REPLACE "-O[0-9sz]" "" flags "${CMAKE_${lang}_FLAGS_${config}}")
    set(CMAKE_${lang}_FLAGS_${config} "${KESTRAVA_WEB_OPT_LEVEL} ${flags}")
  endforeach()
endforeach()
add_compile_options(-flto)
add_link_options(-flto)
# At -Os and -Oz emscripten minifies its JavaScript with acorn, which Debian keeps where node does
# not look by itself.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()
