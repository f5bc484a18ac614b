# SPDX-License-Identifier: MIT
# The browser build's site: build-web/site/ holds the page, the game (tarnwell.js, .wasm, and
# .data with the sprites and fonts preloaded), the string tables it fetches, and the fonts'
# licences.
set(web_site ${CMAKE_CURRENT_BINARY_DIR}/site)
set(web_fonts ${CMAKE_CURRENT_BINARY_DIR}/fonts)

# Fonts cut down to the characters the game can show; the step fails when one is in no font.
file(GLOB_RECURSE web_shown_sources CONFIGURE_DEPENDS src/*.cpp src/*.h)
file(GLOB web_tables CONFIGURE_DEPENDS data/*.json)
add_custom_command(OUTPUT ${web_fonts}/stamp
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web_fonts.py ${CMAKE_CURRENT_SOURCE_DIR} ${web_fonts}
  DEPENDS cmake/web_fonts.py ${web_shown_sources} ${web_tables}
  COMMENT "Cutting the site's fonts down to the game's characters" VERBATIM)
add_custom_target(tarnwell_web_fonts DEPENDS ${web_fonts}/stamp)

set(web_js_helpers ${CMAKE_CURRENT_BINARY_DIR}/web_js_helpers.json)
file(WRITE ${web_js_helpers} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

tarnwell_sources(web_app_sources src/app/web)
# The command line's reading: the page passes its address's options on as arguments.
add_executable(tarnwell ${web_app_sources} ${CMAKE_CURRENT_SOURCE_DIR}/src/app/options.cpp)
target_link_libraries(tarnwell PRIVATE tarnwell_autoplay tarnwell_scenes tarnwell_sdl)
add_dependencies(tarnwell tarnwell_web_fonts)
set_target_properties(tarnwell PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${web_site}
  LINK_DEPENDS "${web_fonts}/stamp")
target_link_options(tarnwell PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sFETCH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  -lidbfs.js -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,stringToUTF8,lengthBytesUTF8,addRunDependency,removeRunDependency
  # SDL's sound and event code calls these helpers of emscripten's own library (named in a
  # file: a '$' does not pass through the link command unharmed).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_js_helpers}"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/data/sprites@/data/sprites"
  "SHELL:--preload-file ${web_fonts}/faces@/fonts")

# The page, the tables and the licences, copied at every build (an edit of the page alone makes
# no new link).
add_custom_target(tarnwell_web_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_site}/data ${web_site}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/packaging/web/index.html ${web_site}/
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_tables} ${web_site}/data/
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${web_fonts}/licences ${web_site}/fonts
  VERBATIM)
add_dependencies(tarnwell_web_page tarnwell_web_fonts)

# The icons a phone's home screen shows, drawn from the game's own: plain at two sizes, an opaque
# one for the browsers that put no background behind it, and a maskable one whose picture keeps to
# the middle 60 % (the circle a launcher may cut it to).
set(web_icon ${CMAKE_CURRENT_SOURCE_DIR}/packaging/tarnwell.svg)
set(web_icons ${web_site}/icons)
set(web_icon_background "#1a2130")
add_custom_command(
  OUTPUT ${web_icons}/icon-192.png ${web_icons}/icon-512.png ${web_icons}/icon-maskable-512.png
         ${web_icons}/apple-touch-icon.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_icons}
  COMMAND /usr/bin/rsvg-convert -w 192 -h 192 -o ${web_icons}/icon-192.png ${web_icon}
  COMMAND /usr/bin/rsvg-convert -w 512 -h 512 -o ${web_icons}/icon-512.png ${web_icon}
  COMMAND /usr/bin/rsvg-convert -w 308 -h 308 --page-width 512 --page-height 512 --left 102
          --top 102 -b ${web_icon_background} -o ${web_icons}/icon-maskable-512.png ${web_icon}
  COMMAND /usr/bin/rsvg-convert -w 180 -h 180 -b ${web_icon_background}
          -o ${web_icons}/apple-touch-icon.png ${web_icon}
  DEPENDS ${web_icon}
  COMMENT "Drawing the site's icons" VERBATIM)
add_custom_target(tarnwell_web_icons ALL DEPENDS ${web_icons}/icon-192.png)
add_custom_target(tarnwell_web_manifest ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${CMAKE_CURRENT_SOURCE_DIR}/packaging/web/manifest.webmanifest ${web_site}/
  VERBATIM)

# The service worker comes last: it lists every other file of the site and is named after them.
add_custom_target(tarnwell_web_offline ALL
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web_offline.py ${web_site}
          ${CMAKE_CURRENT_SOURCE_DIR}/packaging/web/sw.js.in
  VERBATIM)
add_dependencies(tarnwell_web_offline tarnwell tarnwell_web_page tarnwell_web_icons
                 tarnwell_web_manifest)

# The bare program the page's start-up is measured against (benchmarks/web_figures.py): the same
# page and loader, its own wasm and a .data with one font, in build-web/bare/.
if(TARNWELL_BENCHMARKS)
  set(web_bare ${CMAKE_CURRENT_BINARY_DIR}/bare)
  add_executable(bare_sdl_web ${CMAKE_CURRENT_SOURCE_DIR}/benchmarks/bare_sdl_web.c)
  target_link_libraries(bare_sdl_web PRIVATE PkgConfig::SDL2)
  add_dependencies(bare_sdl_web tarnwell_web_fonts)
  set_target_properties(bare_sdl_web PROPERTIES OUTPUT_NAME tarnwell SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${web_bare})
  target_link_options(bare_sdl_web PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,stringToUTF8,lengthBytesUTF8,addRunDependency,removeRunDependency
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_js_helpers}"
    "SHELL:--preload-file ${web_fonts}/faces/DejaVuSans.ttf@/fonts/DejaVuSans.ttf")
  add_custom_target(bare_sdl_web_page ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_bare}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/packaging/web/index.html ${web_bare}/
    VERBATIM)
endif()
