# Install rules and the Debian package (CPack).
#
#   cmake --build build-release --target tintrail && (cd build-release && cpack)
#
# makes build-release/tintrail_<version>_amd64.deb; ./scripts/package does
# that and checks the result with lintian. The layout comes from
# install_layout.cmake: the program in <prefix>/games, the content in
# <prefix>/share/games/tintrail, and the desktop files where desktops look.

set(TINTRAIL_APP_ID "org.example.tintrail" CACHE STRING
    "Reverse-DNS id of the game: names the desktop entry and the AppStream metadata")
set(TINTRAIL_HOMEPAGE "https://tintrail.example" CACHE STRING
    "Home page; the AppStream screenshots are docs/screenshots/*.png published under <home page>/screenshots/")
set(TINTRAIL_MAINTAINER "Tintrail developers <dev@tintrail.example>" CACHE STRING
    "Maintainer field of the Debian package")

set(_pkg ${CMAKE_SOURCE_DIR}/packaging)
set(_gen ${CMAKE_BINARY_DIR}/packaging)

# The changelog is the one place a release is written down: its top entry
# must name the project's version, and gives the date to the AppStream
# release and the manual page.
file(STRINGS ${_pkg}/changelog _changelog)
list(GET _changelog 0 _top)
if(NOT _top MATCHES "^tintrail \\(([^)]+)\\)")
  message(FATAL_ERROR "packaging/changelog: the first line must be 'tintrail (<version>) ...', got '${_top}'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog: its top entry is version ${CMAKE_MATCH_1}, the project is "
                      "${PROJECT_VERSION}; add an entry for ${PROJECT_VERSION}")
endif()
foreach(_line IN LISTS _changelog)
  if(_line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(_day ${CMAKE_MATCH_1})
    set(_mon ${CMAKE_MATCH_2})
    set(_year ${CMAKE_MATCH_3})
    break()
  endif()
endforeach()
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(_month_names January February March April May June July August September October November December)
list(FIND _months "${_mon}" _m)
if(NOT DEFINED _year OR _m LESS 0)
  message(FATAL_ERROR "packaging/changelog: no ' -- Name <mail>  Day, DD Mon YYYY hh:mm:ss +zone' line in the top entry")
endif()
list(GET _month_names ${_m} _month_name)
math(EXPR _m "${_m} + 1")
if(_m LESS 10)
  set(_m "0${_m}")
endif()
if(_day LESS 10)
  set(_day "0${_day}")
endif()
set(TINTRAIL_RELEASE_DATE "${_year}-${_m}-${_day}")
set(TINTRAIL_RELEASE_MONTH "${_month_name} ${_year}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_pkg}/changelog ${_pkg}/tintrail.6.in)

configure_file(${_pkg}/desktop.in ${_gen}/${TINTRAIL_APP_ID}.desktop @ONLY)
configure_file(${_pkg}/metainfo.xml.in ${_gen}/${TINTRAIL_APP_ID}.metainfo.xml @ONLY)
configure_file(${_pkg}/tintrail.6.in ${_gen}/tintrail.6 @ONLY)

# Debian ships manual pages and changelogs compressed, at the highest level
# and without a time stamp (-n), so that rebuilds give the same bytes.
foreach(_f ${_gen}/tintrail.6 ${_pkg}/changelog)
  get_filename_component(_name ${_f} NAME)
  execute_process(COMMAND gzip -9n -c ${_f} OUTPUT_FILE ${_gen}/${_name}.gz RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "gzip ${_f} failed (${_rc})")
  endif()
endforeach()

# Folders the install creates get 755 whatever the umask of whoever builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS tintrail RUNTIME DESTINATION ${TINTRAIL_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${TINTRAIL_INSTALL_CONTENTDIR}
        PATTERN "README.md" EXCLUDE)
install(FILES ${_gen}/${TINTRAIL_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${_gen}/${TINTRAIL_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${_pkg}/icons/hicolor DESTINATION share/icons)
install(FILES ${_gen}/tintrail.6.gz DESTINATION share/man/man6)
install(FILES ${_pkg}/copyright ${_gen}/changelog.gz DESTINATION share/doc/tintrail)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tintrail)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tintrail developers")
set(CPACK_PACKAGE_CONTACT "${TINTRAIL_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "path puzzle: draw a path from each ball to its spot")
# Wrapped by hand: CPack copies the lines as they are, and Debian wants them
# under 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Each level of Tintrail shows coloured balls and as many coloured spots."
  "Draw a path from each ball to the spot of its colour, one ball at a time;"
  "then all balls drive at once. Two balls touching fail the level; every"
  "spot filled wins it."
  ""
  "49 levels, coins to collect on the way, ball skins to buy with them, and"
  "a shape mark on every colour for colour-blind players. Plays with the"
  "mouse or a touch screen in a portrait window.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TINTRAIL_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TINTRAIL_MAINTAINER}")
# Library dependencies come from dpkg-shlibdeps on the program. What it
# opens at run time no tool can see, so it is named here: the fonts (by
# path), SDL_image (engine/backend/sdl/image_calls.h; IMG_Load and
# IMG_SavePNG are in its symbols file since 2.0.5) and SDL_mixer
# (engine/backend/sdl/mixer_library.h; Mix_MasterVolume came with 2.6).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-image-2.0-0 (>= 2.0.5), libsdl2-mixer-2.0-0 (>= 2.6.0)")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
