# SPDX-License-Identifier: MIT
# The libraries of the browser build, from the prefix scripts/web-libraries builds, under the
# target names the desktop build finds them by. Static, linked in whole: nothing is loaded later.
if(NOT TARNWELL_WEB_PREFIX OR NOT EXISTS "${TARNWELL_WEB_PREFIX}/complete")
  message(FATAL_ERROR "the browser build needs -DTARNWELL_WEB_PREFIX=<the prefix scripts/web-libraries "
                      "prints>; scripts/web sets it")
endif()
# The desktop's checks link host programs; the desktop build makes them.
set(TARNWELL_LAYERING_CHECK OFF)
set(TARNWELL_TESTS OFF)

function(tarnwell_web_library name)
  add_library(${name} INTERFACE IMPORTED)
  set(files)
  foreach(lib IN LISTS ARGN)
    set(file "${TARNWELL_WEB_PREFIX}/lib/lib${lib}.a")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${file} is missing: run scripts/web-libraries again")
    endif()
    list(APPEND files "${file}")
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${TARNWELL_WEB_PREFIX}/include;${TARNWELL_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${files}")
endfunction()

# In link order: what uses a library comes before it.
tarnwell_web_library(PkgConfig::SDL2 SDL2_ttf freetype SDL2_image SDL2_mixer SDL2)
tarnwell_web_library(PkgConfig::QRENCODE qrencode)
tarnwell_web_library(SQLite::SQLite3 sqlite3)
tarnwell_web_library(nlohmann_json::nlohmann_json)

# Hooks that throw are reported, not fatal: exceptions must be caught in the browser too.
add_compile_options(-fexceptions)
# Its libc++ has coroutines only as std::experimental (platform/core/coroutine.h), which clang
# warns of at every routine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
