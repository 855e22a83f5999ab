# SPDX-FileCopyrightText: 2026 The Spud Line team
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The translations: every po/<lang>.po named in po/LINGUAS compiled by msgfmt into
# <build>/locale/<lang>/LC_MESSAGES/spudline.mo, where the game finds them from the build
# folder; installed to share/locale and packed into the browser build's data.

find_program(SPUD_MSGFMT msgfmt)
if(NOT SPUD_MSGFMT)
  message(FATAL_ERROR "msgfmt not found: the translations need gettext (apt-get install gettext)")
endif()
file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS SPUD_LINGUAS REGEX "^[^#]")
string(REPLACE " " ";" SPUD_LINGUAS "${SPUD_LINGUAS}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/LINGUAS)
set(SPUD_LOCALE_DIR ${CMAKE_BINARY_DIR}/locale)
set(SPUD_CATALOGUES)
foreach(lang ${SPUD_LINGUAS})
  if(NOT lang MATCHES "^[a-z][a-z][a-z]?(_[A-Z][A-Z])?$")
    message(FATAL_ERROR "po/LINGUAS: \"${lang}\" is not a language code like de or pt_BR")
  endif()
  set(mo ${SPUD_LOCALE_DIR}/${lang}/LC_MESSAGES/spudline.mo)
  # --check refuses a translation whose format slots or line ends differ from the English.
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SPUD_LOCALE_DIR}/${lang}/LC_MESSAGES
    COMMAND ${SPUD_MSGFMT} --check -o ${mo} ${CMAKE_SOURCE_DIR}/po/${lang}.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/${lang}.po VERBATIM)
  list(APPEND SPUD_CATALOGUES ${mo})
endforeach()
add_custom_target(spudline_translations ALL DEPENDS ${SPUD_CATALOGUES})
