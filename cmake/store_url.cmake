# SPDX-FileCopyrightText: 2026 The Spud Line team
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The store page address the rate buttons open, checked when the build is configured. Only an
# https:// address of characters that are safe everywhere the value goes passes: in a URL, in a
# C string literal, in a compiler command line and in a makefile. So no spaces, quotes,
# backquotes, backslashes, ';' (a list separator here), '$' (expanded by make), '#' (a makefile
# comment), parentheses, '<', '>', '|', '{', '}', '^' or '*', and '%' only as the start of an
# escape like %20.
set(SPUD_STORE_URL_PATTERN
  "^https://[A-Za-z0-9.-]+(:[0-9]+)?(/([A-Za-z0-9._~:/?@!&=+,-]|%[0-9A-Fa-f][0-9A-Fa-f])*)?$")

# Sets `out` to what is wrong with the address, or to an empty string.
function(spud_store_url_problem url out)
  if(url MATCHES "${SPUD_STORE_URL_PATTERN}")
    set(${out} "" PARENT_SCOPE)
  else()
    set(${out} "SPUD_STORE_URL must be an https:// address made only of letters, digits and the \
characters . _ ~ : / ? @ ! & = + , - (and %XX escapes), got '${url}'" PARENT_SCOPE)
  endif()
endfunction()

function(spud_check_store_url url)
  spud_store_url_problem("${url}" problem)
  if(problem)
    message(FATAL_ERROR "${problem}")
  endif()
endfunction()

# Run as a script (cmake -DSPUD_STORE_URL=... -P cmake/store_url.cmake) it checks one value.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  spud_check_store_url("${SPUD_STORE_URL}")
  message(STATUS "SPUD_STORE_URL '${SPUD_STORE_URL}' is accepted")
endif()
