# SPDX-FileCopyrightText: 2026 The Spud Line team
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installing the game like any Linux desktop game: `cmake --install build --prefix P` puts the
# program in P/bin and its data in P/share/spudline, where the program looks for it (relative to
# itself, so any prefix works), plus the desktop entry, icons, AppStream metainfo, man page and
# licence notes. `cpack -G DEB` (in the build folder) makes a Debian package of the same files.

# The application's one identity: the AppStream ID, in reverse-DNS form, is the name of the
# desktop entry, the icons and the metainfo, and the ID those files give one another.
set(SPUD_APP_ID io.github.spudline.SpudLine)
set(SPUD_LINUX_DIR ${CMAKE_SOURCE_DIR}/packaging/linux)

# Addresses the project has; each is left out of what is installed while it is empty, rather
# than pointing at a made-up place.
set(SPUD_HOMEPAGE_URL "" CACHE STRING
  "The game's home page, named by the metainfo and the package (empty: none)")
set(SPUD_SCREENSHOT_URL "" CACHE STRING
  "Where packaging/linux/screenshots/ is published; the metainfo names its pictures there \
(empty: the metainfo names none)")
# The team has no mail address yet; a Debian package needs one. So, as Debian's own tools do
# (dch, dh_make), the package's maintainer is whoever builds it: DEBFULLNAME and DEBEMAIL (or
# NAME and EMAIL) from the environment, else the builder's login on this machine.
set(spud_builder_name "$ENV{DEBFULLNAME}")
if(NOT spud_builder_name)
  set(spud_builder_name "$ENV{NAME}")
endif()
set(spud_builder_address "$ENV{DEBEMAIL}")
if(NOT spud_builder_address)
  set(spud_builder_address "$ENV{EMAIL}")
endif()
if(NOT spud_builder_address)
  execute_process(COMMAND id -un OUTPUT_VARIABLE spud_login OUTPUT_STRIP_TRAILING_WHITESPACE)
  cmake_host_system_information(RESULT spud_host QUERY FQDN)
  set(spud_builder_address "${spud_login}@${spud_host}")
endif()
if(NOT spud_builder_name)
  set(spud_builder_name "The Spud Line team")
endif()
set(SPUD_PACKAGE_MAINTAINER "${spud_builder_name} <${spud_builder_address}>" CACHE STRING
  "Maintainer of the Debian package and signer of its changelog, 'Name <address>' (default: \
whoever builds, from DEBFULLNAME and DEBEMAIL)")
# A build folder configured before these addresses were left out still holds the old
# placeholders in its cache: they go, as a fresh folder would have it.
function(spud_drop_placeholder setting old fresh)
  if("${${setting}}" STREQUAL "${old}")
    get_property(help CACHE ${setting} PROPERTY HELPSTRING)
    set(${setting} "${fresh}" CACHE STRING "${help}" FORCE)
  endif()
endfunction()
spud_drop_placeholder(SPUD_HOMEPAGE_URL "https://spudline.example/" "")
spud_drop_placeholder(SPUD_SCREENSHOT_URL "https://spudline.example/screenshots" "")
spud_drop_placeholder(SPUD_PACKAGE_MAINTAINER "The Spud Line team <team@spudline.example>"
  "${spud_builder_name} <${spud_builder_address}>")
spud_drop_placeholder(SPUD_PACKAGE_MAINTAINER "The Spud Line team"
  "${spud_builder_name} <${spud_builder_address}>")
if(NOT SPUD_PACKAGE_MAINTAINER MATCHES "^[^<>]+ <[^<> ]+@[^<> ]+>$")
  message(FATAL_ERROR
    "SPUD_PACKAGE_MAINTAINER must be 'Name <address>', got '${SPUD_PACKAGE_MAINTAINER}'")
endif()
foreach(setting SPUD_HOMEPAGE_URL SPUD_SCREENSHOT_URL)
  if(${setting} AND NOT ${setting} MATCHES "^https://[A-Za-z0-9.-]+(/[A-Za-z0-9._~/-]*)?$")
    message(FATAL_ERROR "${setting} must be an https:// address, got '${${setting}}'")
  endif()
endforeach()
string(REGEX REPLACE "/$" "" SPUD_SCREENSHOT_URL "${SPUD_SCREENSHOT_URL}")

# Directories made by the install are 0755 whatever the umask of whoever builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The program finds its data at ../share/spudline from its own folder: bin/ in a plain install,
# games/ in the Debian package (Debian's place for games; the component is left out of a plain
# `cmake --install`).
install(TARGETS spudline RUNTIME DESTINATION bin COMPONENT Program)
install(TARGETS spudline RUNTIME DESTINATION games COMPONENT DebianProgram EXCLUDE_FROM_ALL)
# Every scene and asset by folder: a new stage's files need no line here. The font goes apart:
# a plain install copies it, the Debian package links to the same file in fonts-quicksand
# rather than carrying a second copy.
set(SPUD_FONT Quicksand-Bold.ttf)
set(SPUD_DEBIAN_FONT_PACKAGE fonts-quicksand)
set(SPUD_DEBIAN_FONT_LINK ../../../fonts/truetype/quicksand/${SPUD_FONT})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/scenes ${CMAKE_SOURCE_DIR}/assets
  DESTINATION share/spudline COMPONENT Data
  PATTERN ${SPUD_FONT} EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/assets/fonts/${SPUD_FONT}
  DESTINATION share/spudline/assets/fonts COMPONENT Font)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/debian-font)
file(CREATE_LINK ${SPUD_DEBIAN_FONT_LINK} ${CMAKE_BINARY_DIR}/debian-font/${SPUD_FONT} SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/debian-font/${SPUD_FONT}
  DESTINATION share/spudline/assets/fonts COMPONENT DebianFont EXCLUDE_FROM_ALL)

# The catalogues, where every desktop program's are.
install(DIRECTORY ${SPUD_LOCALE_DIR} DESTINATION share COMPONENT Data)

# The desktop entry, the icons and the metainfo are named by SPUD_APP_ID and name it inside.
# The entry and the metainfo carry their translations, merged in by msgfmt from the same
# catalogues; their templates are first given the build's ID and addresses.
set(SPUD_PO_FILES)
foreach(lang ${SPUD_LINGUAS})
  list(APPEND SPUD_PO_FILES ${CMAKE_SOURCE_DIR}/po/${lang}.po)
endforeach()
configure_file(${SPUD_LINUX_DIR}/${SPUD_APP_ID}.desktop.in
  ${CMAKE_BINARY_DIR}/desktop-template/${SPUD_APP_ID}.desktop @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${SPUD_APP_ID}.desktop
  COMMAND ${SPUD_MSGFMT} --desktop --template=${CMAKE_BINARY_DIR}/desktop-template/${SPUD_APP_ID}.desktop
    -d ${CMAKE_SOURCE_DIR}/po -o ${CMAKE_BINARY_DIR}/${SPUD_APP_ID}.desktop
  DEPENDS ${CMAKE_BINARY_DIR}/desktop-template/${SPUD_APP_ID}.desktop ${SPUD_PO_FILES}
    ${CMAKE_SOURCE_DIR}/po/LINGUAS
  VERBATIM)
install(FILES ${CMAKE_BINARY_DIR}/${SPUD_APP_ID}.desktop DESTINATION share/applications
  COMPONENT Data)
install(DIRECTORY ${SPUD_LINUX_DIR}/icons/ DESTINATION share/icons/hicolor COMPONENT Data
  FILES_MATCHING PATTERN "${SPUD_APP_ID}.*")
if(SPUD_HOMEPAGE_URL)
  set(SPUD_METAINFO_HOMEPAGE "  <url type=\"homepage\">${SPUD_HOMEPAGE_URL}</url>\n")
else()
  set(SPUD_METAINFO_HOMEPAGE "")
endif()
configure_file(${SPUD_LINUX_DIR}/${SPUD_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/${SPUD_APP_ID}.metainfo.xml.full @ONLY)
# AppStream wants screenshots as web addresses: until the pictures are published somewhere
# (SPUD_SCREENSHOT_URL) the metainfo names none, rather than an address that does not exist.
file(READ ${CMAKE_BINARY_DIR}/${SPUD_APP_ID}.metainfo.xml.full SPUD_METAINFO)
if(NOT SPUD_SCREENSHOT_URL)
  string(REGEX REPLACE "  <!-- screenshots:[^\n]*\n.*  <!-- end of screenshots -->\n" ""
    SPUD_METAINFO "${SPUD_METAINFO}")
else()
  string(REGEX REPLACE "  <!-- (screenshots:|end of screenshots)[^\n]*\n" ""
    SPUD_METAINFO "${SPUD_METAINFO}")
endif()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/metainfo-template/${SPUD_APP_ID}.metainfo.xml
  CONTENT "${SPUD_METAINFO}" @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${SPUD_APP_ID}.metainfo.xml
  COMMAND ${SPUD_MSGFMT} --xml --template=${CMAKE_BINARY_DIR}/metainfo-template/${SPUD_APP_ID}.metainfo.xml
    -d ${CMAKE_SOURCE_DIR}/po -o ${CMAKE_BINARY_DIR}/${SPUD_APP_ID}.metainfo.xml
  DEPENDS ${CMAKE_BINARY_DIR}/metainfo-template/${SPUD_APP_ID}.metainfo.xml ${SPUD_PO_FILES}
    ${CMAKE_SOURCE_DIR}/po/LINGUAS
  VERBATIM)
add_custom_target(spudline_desktop_files ALL DEPENDS ${CMAKE_BINARY_DIR}/${SPUD_APP_ID}.desktop
  ${CMAKE_BINARY_DIR}/${SPUD_APP_ID}.metainfo.xml)
install(FILES ${CMAKE_BINARY_DIR}/${SPUD_APP_ID}.metainfo.xml DESTINATION share/metainfo
  COMPONENT Data)

# Licence notes in Debian's machine-readable form. The texts Debian does not keep in
# /usr/share/common-licenses come in full, indented as continuation lines ("." for an empty
# one): CC-BY-SA-4.0 from LICENSES/, the font's from its own OFL.txt.
function(spud_licence_paragraph file out)
  file(READ ${file} text)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  string(STRIP "${text}" text)
  string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
  string(REPLACE "\n" "\n " text " ${text}")
  string(REGEX REPLACE "\n \n" "\n .\n" text "${text}")
  string(REGEX REPLACE "\n \n" "\n .\n" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
spud_licence_paragraph(${CMAKE_SOURCE_DIR}/assets/fonts/OFL.txt SPUD_FONT_LICENSE)
spud_licence_paragraph(${CMAKE_SOURCE_DIR}/LICENSES/CC-BY-SA-4.0.txt SPUD_CC_BY_SA_LICENSE)
if(SPUD_HOMEPAGE_URL)
  set(SPUD_COPYRIGHT_SOURCE "Source: ${SPUD_HOMEPAGE_URL}\n")
else()
  set(SPUD_COPYRIGHT_SOURCE "")
endif()
configure_file(${SPUD_LINUX_DIR}/copyright.in ${CMAKE_BINARY_DIR}/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION share/doc/spudline COMPONENT Data)
# An example of the administrator's settings file, as documentation: the game needs no file in
# /etc (none means the defaults), so the package ships none there; a school copies this one to
# /etc/spudline/settings.json and edits it (docs/settings.md).
install(FILES ${SPUD_LINUX_DIR}/settings.json DESTINATION share/doc/spudline/examples
  COMPONENT Data)

# Compressed as Debian wants them, without a time stamp so the same input gives the same bytes.
find_program(SPUD_GZIP gzip REQUIRED)
# The entries are signed " -- @SPUD_PACKAGE_MAINTAINER@  date": the package's maintainer, as
# the team has no address of its own.
configure_file(${SPUD_LINUX_DIR}/changelog ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND ${SPUD_GZIP} -9n -c ${CMAKE_BINARY_DIR}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/changelog VERBATIM)
add_custom_target(spudline_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION share/doc/spudline COMPONENT Data)

# The man page is the program's own --help, turned into a page by help2man (section 6, games).
find_program(SPUD_HELP2MAN help2man)
if(SPUD_HELP2MAN)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/spudline.6.gz
    COMMAND ${SPUD_HELP2MAN} --no-info --section 6 --version-string ${PROJECT_VERSION}
      --include ${SPUD_LINUX_DIR}/spudline.h2m --output ${CMAKE_BINARY_DIR}/spudline.6
      $<TARGET_FILE:spudline>
    COMMAND ${SPUD_GZIP} -9nf ${CMAKE_BINARY_DIR}/spudline.6
    DEPENDS spudline ${SPUD_LINUX_DIR}/spudline.h2m VERBATIM)
  add_custom_target(spudline_manpage ALL DEPENDS ${CMAKE_BINARY_DIR}/spudline.6.gz)
  install(FILES ${CMAKE_BINARY_DIR}/spudline.6.gz DESTINATION share/man/man6 COMPONENT Data)
else()
  message(STATUS "help2man not found: no man page (apt-get install help2man)")
endif()

# The Debian package: one package of the components Debian wants under /usr. Library
# dependencies come from the program itself (dpkg-shlibdeps: the SDL2 family and the C++
# runtime); the font package is named here.
set(CPACK_PACKAGE_NAME spudline)
set(CPACK_PACKAGE_VENDOR "The Spud Line team")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "production-line game for young children")
set(CPACK_PACKAGE_CONTACT "${SPUD_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL DebianProgram Data DebianFont)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(SPUD_HOMEPAGE_URL)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SPUD_HOMEPAGE_URL}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS ${SPUD_DEBIAN_FONT_PACKAGE})
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Spud Line walks a child along a crisps production line in eight short
stages, from digging the potato field to loading the delivery truck.
It is played with one finger or a mouse: things glide in, the game waits
for a tap or a drag, cheers and moves on. There is no score, no failure
and no data collection.
.
Each time the game runs, it starts its advert service and asks it for a
banner and a full-screen advert. That service shows nothing and sends
nothing.")
include(CPack)
