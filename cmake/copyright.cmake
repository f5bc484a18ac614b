# SPDX-License-Identifier: MIT
# The package's copyright file, in the Debian machine-readable format, made from LICENSE so that
# the two never differ (tarnwell_copyright). Every file of the source is the project's own; the
# fonts the game draws with come from their own packages.

set(license_file ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license_file})
file(READ ${license_file} license)
if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "${license_file}: no \"Copyright (c) ...\" line followed by the licence")
endif()
set(holders ${CMAKE_MATCH_1})
# The licence text as a field's continuation lines: indented, an empty line written as " .".
string(STRIP "${CMAKE_MATCH_2}" text)
string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
string(REGEX REPLACE "\n" "\n " text "${text}")

set(tarnwell_copyright ${generated}/copyright)
file(WRITE ${tarnwell_copyright}.new
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: ${PROJECT_DESCRIPTION}\n"
  "Upstream-Contact: ${TARNWELL_MAINTAINER}\n"
  "Source: ${TARNWELL_HOMEPAGE}\n"
  "\n"
  "Files: *\n"
  "Copyright: ${holders}\n"
  "License: MIT\n"
  " ${text}\n")
file(COPY_FILE ${tarnwell_copyright}.new ${tarnwell_copyright} ONLY_IF_DIFFERENT)
file(REMOVE ${tarnwell_copyright}.new)
