# SPDX-License-Identifier: MIT
# The release notes, newest first in packaging/releases.json, made into the metainfo's releases
# (tarnwell_metainfo_releases, for its template) and the Debian changelog (tarnwell_changelog, the
# gzipped file a package ships). Each release: version, date (YYYY-MM-DD), summary, changes.

set(release_notes ${packaging}/releases.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${release_notes})

# Appends `text` to the variable `out`, wrapped into lines of at most 79 characters; the first line
# starts with `first`, the others with `rest`.
function(tarnwell_wrap out text first rest)
  # A list separator inside the text would split its words.
  string(ASCII 31 semicolon)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REGEX REPLACE "[ \t\r\n]+" ";" words "${text}")
  set(wrapped "")
  set(line "${first}")
  set(line_empty TRUE)
  foreach(word IN LISTS words)
    if(word STREQUAL "")
      continue()
    endif()
    string(LENGTH "${line} ${word}" length)
    if(line_empty)
      string(APPEND line "${word}")
      set(line_empty FALSE)
    elseif(length LESS 80)
      string(APPEND line " ${word}")
    else()
      string(APPEND wrapped "${line}\n")
      set(line "${rest}${word}")
    endif()
  endforeach()
  string(APPEND wrapped "${line}\n")
  string(REPLACE "${semicolon}" ";" wrapped "${wrapped}")
  set(${out} "${${out}}${wrapped}" PARENT_SCOPE)
endfunction()

# The date of a changelog trailer, "Wed, 23 Dec 2026 00:00:00 +0000", from "2026-12-23".
function(tarnwell_changelog_date out date)
  if(NOT date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$"
     OR CMAKE_MATCH_2 LESS 1 OR CMAKE_MATCH_2 GREATER 12
     OR CMAKE_MATCH_3 LESS 1 OR CMAKE_MATCH_3 GREATER 31)
    message(FATAL_ERROR "${release_notes}: the date \"${date}\" is not YYYY-MM-DD")
  endif()
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  set(day ${CMAKE_MATCH_3})
  # Sakamoto's weekday: 0 is Sunday.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${index} month_name)
  set(${out} "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

function(tarnwell_xml_text out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# One field of a release, which must be there.
macro(tarnwell_release_field variable)
  string(JSON ${variable} ERROR_VARIABLE error GET "${notes}" releases ${release} ${ARGN})
  if(error)
    message(FATAL_ERROR "${release_notes}: release ${release}: ${error}")
  endif()
endmacro()

file(READ ${release_notes} notes)
string(JSON release_count ERROR_VARIABLE error LENGTH "${notes}" releases)
if(error OR release_count EQUAL 0)
  message(FATAL_ERROR "${release_notes} lists no releases: ${error}")
endif()

set(tarnwell_metainfo_releases "")
set(changelog "")
math(EXPR last "${release_count} - 1")
foreach(release RANGE ${last})
  tarnwell_release_field(version version)
  tarnwell_release_field(date date)
  tarnwell_release_field(summary summary)
  string(JSON change_count ERROR_VARIABLE error LENGTH "${notes}" releases ${release} changes)
  if(error)
    set(change_count 0)
  endif()

  tarnwell_xml_text(summary_xml "${summary}")
  string(APPEND tarnwell_metainfo_releases
    "    <release version=\"${version}\" date=\"${date}\">\n"
    "      <description>\n"
    "        <p>${summary_xml}</p>\n")
  if(release GREATER 0)
    string(APPEND changelog "\n")
  endif()
  string(APPEND changelog "${PROJECT_NAME} (${version}) unstable; urgency=medium\n\n")
  tarnwell_wrap(changelog "${summary}" "  * " "    ")
  if(change_count GREATER 0)
    string(APPEND tarnwell_metainfo_releases "        <ul>\n")
    math(EXPR last_change "${change_count} - 1")
    foreach(change_index RANGE ${last_change})
      tarnwell_release_field(change changes ${change_index})
      tarnwell_xml_text(change_xml "${change}")
      string(APPEND tarnwell_metainfo_releases "          <li>${change_xml}</li>\n")
      tarnwell_wrap(changelog "${change}" "  * " "    ")
    endforeach()
    string(APPEND tarnwell_metainfo_releases "        </ul>\n")
  endif()
  string(APPEND tarnwell_metainfo_releases
    "      </description>\n"
    "    </release>\n")
  tarnwell_changelog_date(changelog_date "${date}")
  string(APPEND changelog "\n -- ${TARNWELL_MAINTAINER}  ${changelog_date}\n")
endforeach()
string(REGEX REPLACE "\n$" "" tarnwell_metainfo_releases "${tarnwell_metainfo_releases}")

tarnwell_write_gzipped(${generated}/changelog "${changelog}")
set(tarnwell_changelog ${generated}/changelog.gz)
