# SPDX-FileCopyrightText: 2026 The Spud Line team
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Store addresses the configure check must accept and refuse (cmake -P tests/cmake/store_url_test.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/store_url.cmake)

set(accepted
  "https://spudline.example/store"
  "https://spudline.example"
  "https://store.example:8443/app/spud-line?id=42&lang=en"
  "https://store.example/a%20b/~kid_games/x+y,z!@=")
set(refused
  "http://spudline.example/store"
  "file:///etc/passwd"
  "https://"
  "https://spudline.example/store page"
  "https://spudline.example/$(touch pwned)"
  "https://spudline.example/\${HOME}"
  "https://spudline.example/`id`"
  "https://spudline.example/'quoted'"
  "https://spudline.example/\"quoted\""
  "https://spudline.example/a\\\\b"
  "https://spudline.example/a#fragment"
  "https://spudline.example/a|b"
  "https://spudline.example/a<b>"
  "https://spudline.example/a{b}"
  "https://spudline.example/a*"
  "https://spudline.example/100%"
  "https://spudline.example/%zz"
  "https://spud line.example/")
# ';' separates list items, so that case is tried on its own.
set(semicolon "https://spudline.example/a;b")

set(failures "")
foreach(url IN LISTS accepted)
  spud_store_url_problem("${url}" problem)
  if(problem)
    string(APPEND failures "\n  refused a good address: ${url}")
  endif()
endforeach()
foreach(url IN LISTS refused)
  spud_store_url_problem("${url}" problem)
  if(NOT problem)
    string(APPEND failures "\n  accepted a bad address: ${url}")
  elseif(NOT problem MATCHES "^SPUD_STORE_URL must be an https:// address")
    string(APPEND failures "\n  unclear message for ${url}: ${problem}")
  endif()
endforeach()
spud_store_url_problem("${semicolon}" problem)
if(NOT problem)
  string(APPEND failures "\n  accepted a bad address: ${semicolon}")
endif()
if(failures)
  message(FATAL_ERROR "store address check:${failures}")
endif()
message(STATUS "store address check: all cases as expected")
