# SPDX-FileCopyrightText: 2026 The Spud Line team
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The desktop entry and the metainfo the build made carry every language of po/LINGUAS.
#   cmake -DDESKTOP=... -DMETAINFO=... -DLINGUAS="de;fr" -P translated_files_test.cmake
file(READ "${DESKTOP}" desktop)
file(READ "${METAINFO}" metainfo)
foreach(lang ${LINGUAS})
  foreach(key Name GenericName Comment Keywords)
    if(NOT desktop MATCHES "\n${key}\\[${lang}\\]=[^\n]+")
      message(FATAL_ERROR "the desktop entry has no ${key}[${lang}]")
    endif()
  endforeach()
  if(NOT metainfo MATCHES "<summary xml:lang=\"${lang}\">")
    message(FATAL_ERROR "the metainfo has no summary in ${lang}")
  endif()
  if(NOT metainfo MATCHES "<p xml:lang=\"${lang}\">")
    message(FATAL_ERROR "the metainfo has no description in ${lang}")
  endif()
endforeach()
