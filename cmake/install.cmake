# SPDX-License-Identifier: MIT
# The game as a desktop program: install rules, desktop entry, AppStream metainfo, icons, manual
# page, copyright and changelog, and the screenshots the metainfo names. The Debian package is in
# package.cmake.

include(GNUInstallDirs)

# Reverse-DNS name of the desktop entry, the metainfo and the icon; lower case, as AppStream wants.
set(TARNWELL_APP_ID org.tarnwell.match)
set(TARNWELL_HOMEPAGE "https://tarnwell.example.org" CACHE STRING
  "Home page named by the metainfo and the package")
set(TARNWELL_SCREENSHOT_URL "${TARNWELL_HOMEPAGE}/screenshots" CACHE STRING
  "Where the screenshots made by the build are published, as the metainfo names them")
set(TARNWELL_MAINTAINER "The Tarnwell Match developers <developers@tarnwell.example.org>"
  CACHE STRING "Maintainer named by the package, its copyright file and its changelog")
# Games go to their own folder beside bin, as the FHS and Debian's games section want them.
set(TARNWELL_INSTALL_GAMESDIR games CACHE STRING
  "Folder of the game's program, relative to the install prefix")

set(tarnwell_data_dir ${CMAKE_INSTALL_DATADIR}/tarnwell)
set(tarnwell_icon_sizes 16 22 24 32 48 64 128 256 512)
set(packaging ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(generated ${CMAKE_CURRENT_BINARY_DIR}/packaging)

# The game looks for its data at <prefix>/<datadir>/tarnwell beside <prefix>/<gamesdir>; its tests
# build that layout too.
if(IS_ABSOLUTE "${TARNWELL_INSTALL_GAMESDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  message(WARNING "an absolute TARNWELL_INSTALL_GAMESDIR or CMAKE_INSTALL_DATADIR ties the "
    "installed game to that place: moved elsewhere, it needs --data")
endif()
target_compile_definitions(tarnwell_platform PUBLIC
  TARNWELL_INSTALL_BINDIR="${TARNWELL_INSTALL_GAMESDIR}"
  TARNWELL_INSTALL_DATADIR="${tarnwell_data_dir}")

install(TARGETS tarnwell RUNTIME DESTINATION ${TARNWELL_INSTALL_GAMESDIR})
install(DIRECTORY data/ DESTINATION ${tarnwell_data_dir})

# Copyright and changelog, and the releases of the metainfo from the same release notes.
include(${CMAKE_CURRENT_LIST_DIR}/gzip.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/copyright.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/release_notes.cmake)
install(FILES ${tarnwell_copyright} ${tarnwell_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Desktop entry, metainfo and manual page, with the names and version of this build.
configure_file(${packaging}/tarnwell.desktop.in ${generated}/${TARNWELL_APP_ID}.desktop @ONLY)
configure_file(${packaging}/tarnwell.metainfo.xml.in ${generated}/${TARNWELL_APP_ID}.metainfo.xml
  @ONLY)
install(FILES ${generated}/${TARNWELL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${TARNWELL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The manual page names the data folder under the prefix it is installed to, known only then.
if(IS_ABSOLUTE "${tarnwell_data_dir}")
  set(man_data_dir "${tarnwell_data_dir}")
else()
  set(man_data_dir "\${CMAKE_INSTALL_PREFIX}/${tarnwell_data_dir}")
endif()
install(CODE "
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  set(TARNWELL_MAN_DATADIR \"${man_data_dir}\")
  set(TARNWELL_MAN_RELATIVE_DATADIR \"${tarnwell_data_dir}\")
  set(TARNWELL_GZIP \"${TARNWELL_GZIP}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/gzip.cmake\")
  configure_file(\"${packaging}/tarnwell.6.in\" \"${generated}/installed/tarnwell.6\" @ONLY)
  tarnwell_gzip(\"${generated}/installed/tarnwell.6\")
  file(INSTALL \"${generated}/installed/tarnwell.6.gz\"
    DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man6\")")

# The icon: the SVG as drawn, and the standard sizes rendered from it.
install(FILES ${packaging}/tarnwell.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${TARNWELL_APP_ID}.svg)
find_program(TARNWELL_RSVG_CONVERT rsvg-convert)
if(TARNWELL_RSVG_CONVERT)
  set(icons)
  foreach(size IN LISTS tarnwell_icon_sizes)
    set(icon ${generated}/icons/${size}x${size}/${TARNWELL_APP_ID}.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/icons/${size}x${size}
      COMMAND ${TARNWELL_RSVG_CONVERT} --width ${size} --height ${size} --output ${icon}
        ${packaging}/tarnwell.svg
      DEPENDS ${packaging}/tarnwell.svg
      COMMENT "Rendering the ${size}x${size} icon" VERBATIM)
    list(APPEND icons ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(tarnwell_icons ALL DEPENDS ${icons})
else()
  message(WARNING "rsvg-convert (librsvg2-bin) is missing: only the SVG icon is installed")
endif()

# The metainfo's screenshots, made by the game itself; publish them at TARNWELL_SCREENSHOT_URL.
# data_files: the shipped data files, listed once in CMakeLists.txt.
list(TRANSFORM data_files PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/data/
  OUTPUT_VARIABLE tarnwell_data_files)
set(screenshots)
foreach(shot "board|board|--scene|Matcher|--seed|5|--size|720x1280"
             "board-landscape|board|--scene|Matcher|--seed|5|--size|1280x720"
             "startup|startup|--scene|StartUp|--size|720x1280")
  # name|requests|game arguments, the arguments kept joined by "|" for the script to split
  string(REPLACE "|" ";" fields "${shot}")
  list(POP_FRONT fields name requests)
  list(JOIN fields "|" arguments)
  set(output ${generated}/screenshots/${name}.png)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/screenshots
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:tarnwell> -DOUTPUT=${output}
      -DREQUESTS=${packaging}/screenshots/${requests}.jsonl "-DARGS=${arguments}"
      -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/screenshot.cmake
    DEPENDS tarnwell ${packaging}/screenshots/${requests}.jsonl ${tarnwell_data_files}
      ${CMAKE_CURRENT_SOURCE_DIR}/cmake/screenshot.cmake
    COMMENT "Taking the ${name} screenshot" VERBATIM)
  list(APPEND screenshots ${output})
endforeach()
add_custom_target(tarnwell_screenshots ALL DEPENDS ${screenshots})

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
