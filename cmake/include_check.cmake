# SPDX-License-Identifier: MIT
# Fails when a file of src/ includes a header of a layer it may not use. The link checks catch a
# call across layers; this catches the include that calls nothing out of line (a type, an inline
# function) and so links anyway.
#
# GAME_FOLDERS names the game's folders in layers, lowest first: "a,b|c|d,e". A game folder may
# include the engine, its own headers and those of the layers below its own.
#
# ENGINE_FOLDERS orders folders of the engine the same way ("ui|input"): a listed engine folder may
# not include a listed one of a layer above its own. Engine folders not listed are not ordered.
#
#   cmake -DSOURCE_DIR=<repo> -DGAME_FOLDERS=<a,b|c|...> -DENGINE_FOLDERS=<a|b|...> -DSTAMP=<file>
#         -P include_check.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" game_layers "${GAME_FOLDERS}")
set(game_folders)
foreach(layer IN LISTS game_layers)
  string(REPLACE "," ";" layer_folders "${layer}")
  foreach(folder IN LISTS layer_folders)
    # What a folder may include of the game: the layers below its own.
    set(below_${folder} ${game_folders})
  endforeach()
  list(APPEND game_folders ${layer_folders})
endforeach()
# What an ordered engine folder may not include: the listed folders of the layers above its own.
string(REPLACE "|" ";" engine_layers "${ENGINE_FOLDERS}")
set(engine_folders)
foreach(layer IN LISTS engine_layers)
  string(REPLACE "," ";" layer_folders "${layer}")
  list(APPEND engine_folders ${layer_folders})
endforeach()
set(engine_seen)
foreach(layer IN LISTS engine_layers)
  string(REPLACE "," ";" layer_folders "${layer}")
  list(APPEND engine_seen ${layer_folders})
  set(above ${engine_folders})
  list(REMOVE_ITEM above ${engine_seen})
  foreach(folder IN LISTS layer_folders)
    set(engine_above_${folder} ${above})
  endforeach()
endforeach()
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(faults)
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" layer "${file}")
  if(layer STREQUAL "app")
    continue()  # the executable may use everything
  elseif(layer STREQUAL "platform")
    set(allowed platform)
  elseif(layer IN_LIST game_folders)
    set(allowed platform ${below_${layer}} ${layer})
  else()  # scenes, autoplay: the game folders and their own
    set(allowed platform ${game_folders} ${layer})
  endif()
  set(forbidden_engine "")
  if(file MATCHES "^platform/([^/]+)/" AND CMAKE_MATCH_1 IN_LIST engine_folders)
    set(forbidden_engine ${engine_above_${CMAKE_MATCH_1}})
  endif()
  # Only a back-end includes a back-end, and only its own; the browser's builds on the SDL one.
  set(backends "")
  if(file MATCHES "^platform/backend/([^/]+)/")
    set(backends ${CMAKE_MATCH_1})
    if(backends STREQUAL "web")
      list(APPEND backends sdl)
    endif()
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
    string(REGEX MATCH "^[^/]+" target "${included}")
    set(wrong FALSE)
    if(NOT target IN_LIST allowed)
      set(wrong TRUE)
    elseif(included MATCHES "^platform/backend/([^/]+)/" AND NOT CMAKE_MATCH_1 IN_LIST backends)
      set(wrong TRUE)
    elseif(included MATCHES "^platform/([^/]+)/" AND CMAKE_MATCH_1 IN_LIST forbidden_engine)
      set(wrong TRUE)
    endif()
    if(wrong)
      list(APPEND faults "src/${file} includes \"${included}\", a layer it may not use")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes across the layering:\n  ${text}")
endif()
file(TOUCH ${STAMP})
