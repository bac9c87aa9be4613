# tintrail_layer(NAME FOLDER dir [EXCLUDE regex] [NO_ROOT] LINKS libs... [PRIVATE_LINKS libs...]
#                [ALLOW sdl|box2d ...])
#
# Builds src/<dir>/**.cpp into the static library tintrail_<NAME>, linked
# PUBLIC to LINKS (PRIVATE_LINKS: used inside, not shown to the layers
# above) and to nothing else. The folder's headers are reachable as
# "<dir>/file.h" only through an include root of this library's own
# (build/layers/<NAME>/<dir> is a link to src/<dir>), which reaches exactly
# the libraries that link this one. So a file that includes a layer its
# library does not link fails to compile: "No such file or directory".
#
# SDL and Box2D headers are refused (an #error naming the rule) in every
# layer that does not ALLOW them, also in the spellings a system include
# path would otherwise find (<SDL2/SDL.h>, <box2d/box2d.h>).
#
# NO_ROOT: the folder sits inside another layer's folder and is reached
# through that root (the SDL backend, inside the engine).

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

function(tintrail_layer name)
  cmake_parse_arguments(L "NO_ROOT" "FOLDER;EXCLUDE" "LINKS;PRIVATE_LINKS;ALLOW" ${ARGN})
  set(target tintrail_${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${L_FOLDER}/*.cpp)
  if(L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${L_EXCLUDE}")
  endif()
  add_library(${target} STATIC ${sources})
  target_compile_options(${target} PRIVATE ${TINTRAIL_WARNINGS})
  target_link_libraries(${target} PUBLIC ${L_LINKS} PRIVATE ${L_PRIVATE_LINKS})

  if(NOT L_NO_ROOT)
    set(root ${TINTRAIL_LAYER_ROOTS}/${name})
    if(NOT IS_SYMLINK ${root}/${L_FOLDER})
      file(MAKE_DIRECTORY ${root})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${L_FOLDER} ${root}/${L_FOLDER} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC ${root})
  endif()

  foreach(what sdl box2d)
    if(NOT what IN_LIST L_ALLOW AND EXISTS ${TINTRAIL_REFUSED}/${what})
      target_include_directories(${target} BEFORE PRIVATE ${TINTRAIL_REFUSED}/${what})
    endif()
  endforeach()
endfunction()
