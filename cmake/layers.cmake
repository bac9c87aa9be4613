# tintrail_layer(NAME FOLDER dir [EXCLUDE regex] [HIDE subfolders...] LINKS libs...
#                [PRIVATE_LINKS libs...] [ALLOW sdl|box2d|box2d=subfolder ...])
#
# Builds src/<dir>/**.cpp into the static library tintrail_<NAME>, linked
# PUBLIC to LINKS (PRIVATE_LINKS: used inside, not shown to the layers
# above) and to nothing else. The folder's headers are reachable as
# "<dir>/file.h" only through an include root of this library's own
# (build/layers/<NAME>/<dir> links to src/<dir>), which reaches exactly the
# libraries that link this one. So a file that includes a layer its library
# does not link fails to compile: "No such file or directory".
#
# HIDE: subfolders of <dir> that are another layer's (the engine's backends):
# the root shows every entry of <dir> but these, and that layer's own root
# shows them, under the same spelling ("engine/backend/sdl/window.h").
#
# Every header of src/ that a layer's file reads must come through one of its
# roots: cmake/include_check.py, the compiler launcher of every layer,
# refuses a file that read one by a relative path leaving its folder
# ("../level/x.h"), by an absolute path or by climbing from one root into
# another; it reads the list of headers the compiler writes.
#
# SDL and Box2D headers are refused (an #error naming the rule) in every
# layer that does not ALLOW them, also in the spellings a system include
# path would otherwise find (<SDL2/SDL.h>, <box2d/box2d.h>).
# `box2d=physics` allows Box2D only in the files under <dir>/physics.

set(TINTRAIL_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)
set(TINTRAIL_REFUSED ${CMAKE_BINARY_DIR}/refused)

# Writes refused/<what>/<prefix><header> for every header of `dir`.
function(_tintrail_refuse what dir prefixes reason)
  file(GLOB headers RELATIVE ${dir} ${dir}/*.h)
  foreach(h ${headers})
    foreach(prefix ${prefixes})
      if(prefix STREQUAL "-")
        set(prefix "")
      endif()
      file(CONFIGURE OUTPUT ${TINTRAIL_REFUSED}/${what}/${prefix}${h}
           CONTENT "#error \"${prefix}${h}: ${reason}\"\n")
    endforeach()
  endforeach()
endfunction()

set(_sdl_dir "")
foreach(dir ${SDL2_INCLUDE_DIRS})
  if(NOT _sdl_dir AND EXISTS ${dir}/SDL.h)
    set(_sdl_dir ${dir})
  endif()
endforeach()
if(_sdl_dir)
  _tintrail_refuse(sdl ${_sdl_dir} "-;SDL2/"
    "only src/engine/backend/sdl (and app, which links it) may include SDL; see docs/architecture.md")
endif()
find_path(_box2d_root box2d/box2d.h)
if(_box2d_root)
  _tintrail_refuse(box2d ${_box2d_root}/box2d "box2d/"
    "only the engine's physics (src/engine/physics) may include Box2D; see docs/architecture.md")
endif()

# It runs once per compiled file: the system's python3 first, which starts
# in a few milliseconds (a version manager's shim costs a fifth of a second).
find_program(TINTRAIL_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT TINTRAIL_PYTHON)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(TINTRAIL_PYTHON ${Python3_EXECUTABLE})
endif()
set(TINTRAIL_INCLUDE_CHECK ${TINTRAIL_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/include_check.py
    ${TINTRAIL_LAYER_ROOTS} ${PROJECT_SOURCE_DIR}/src ${CMAKE_CXX_COMPILER_LAUNCHER})

function(tintrail_layer name)
  cmake_parse_arguments(L "" "FOLDER;EXCLUDE" "LINKS;PRIVATE_LINKS;ALLOW;HIDE" ${ARGN})
  set(target tintrail_${name})
  set(src ${PROJECT_SOURCE_DIR}/src/${L_FOLDER})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${src}/*.cpp)
  if(L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${L_EXCLUDE}")
  endif()
  add_library(${target} STATIC ${sources})
  target_compile_options(${target} PRIVATE ${TINTRAIL_WARNINGS})
  target_link_libraries(${target} PUBLIC ${L_LINKS} PRIVATE ${L_PRIVATE_LINKS})
  set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${TINTRAIL_INCLUDE_CHECK}")

  # The root: build/layers/<name>/<dir>, a link to src/<dir>, or with HIDE a
  # folder of links to each entry of src/<dir> but the hidden ones.
  set(root ${TINTRAIL_LAYER_ROOTS}/${name})
  set(shown ${root}/${L_FOLDER})
  if(L_HIDE)
    if(IS_SYMLINK ${shown})
      file(REMOVE ${shown})
    endif()
    file(MAKE_DIRECTORY ${shown})
    file(GLOB entries RELATIVE ${src} ${src}/*)
    foreach(e ${entries})
      if(NOT e IN_LIST L_HIDE AND NOT IS_SYMLINK ${shown}/${e})
        file(CREATE_LINK ${src}/${e} ${shown}/${e} SYMBOLIC)
      endif()
    endforeach()
  elseif(NOT IS_SYMLINK ${shown})
    get_filename_component(parent ${shown} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${src} ${shown} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})

  foreach(what sdl box2d)
    if(NOT EXISTS ${TINTRAIL_REFUSED}/${what} OR what IN_LIST L_ALLOW)
      continue()
    endif()
    set(only "")
    foreach(a ${L_ALLOW})
      if(a MATCHES "^${what}=(.+)$")
        set(only ${CMAKE_MATCH_1})
      endif()
    endforeach()
    if(only)
      # Allowed in one subfolder: refused for each file outside it.
      set(outside ${sources})
      list(FILTER outside EXCLUDE REGEX "^${src}/${only}/")
      set_property(SOURCE ${outside} TARGET_DIRECTORY ${target} APPEND PROPERTY
                   INCLUDE_DIRECTORIES ${TINTRAIL_REFUSED}/${what})
    else()
      target_include_directories(${target} BEFORE PRIVATE ${TINTRAIL_REFUSED}/${what})
    endif()
  endforeach()
endfunction()
