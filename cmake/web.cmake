# The browser build (emscripten). Configure with the "web" preset or
# ./scripts/web; the libraries come from tools/web/build_deps.sh, whose prefix
# goes in CMAKE_PREFIX_PATH (and CMAKE_FIND_ROOT_PATH: emscripten's toolchain
# only looks inside the roots it is given).
#
# The page runs on one thread (no -pthread): a threaded page needs its server
# to send cross-origin isolation headers, which a plain static host does not.
# Work that runs on threads natively is done inline (eng::Host).

# Native-only parts: the GoogleTest programs and the level tools.
set(TINTRAIL_TESTS OFF)
set(TINTRAIL_BENCH OFF)
set(TINTRAIL_FUZZ OFF)

find_package(SDL2 REQUIRED CONFIG)
# SDL2_image decodes PNG with its built-in stb code, yet its package file
# looks for libpng unless a PNG target exists already.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)

# The same target name the desktop build gets from pkg-config, so the SDL
# backend links one thing either way.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)

# The game throws and catches (content errors, the save reader).
add_compile_options(-fexceptions)
# Clang 14 warns that libc++ 13's coroutines are the experimental ones
# (engine/time/coroutine.h maps them into std).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
