# SPDX-License-Identifier: MIT
# Makes one screenshot of the game for the metainfo: runs GAME headless under the driver with the
# requests of REQUESTS (ending in a screenshot to "shot.png") and keeps the picture as OUTPUT.
#   cmake -DGAME=... -DREQUESTS=... -DOUTPUT=... -DARGS="--scene|Matcher|..." -P screenshot.cmake

foreach(variable GAME REQUESTS OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "screenshot.cmake needs -D${variable}=...")
  endif()
endforeach()

string(REPLACE "|" ";" ARGS "${ARGS}")
get_filename_component(name ${OUTPUT} NAME_WE)
get_filename_component(folder ${OUTPUT} DIRECTORY)
set(work ${folder}/${name}.work)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

# A sanitizer build reports fontconfig's cache as leaked at exit; the picture is what counts here.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(
  COMMAND ${GAME} --driver --headless --prefs ${work}/prefs.sqlite3 ${ARGS}
  WORKING_DIRECTORY ${work}
  INPUT_FILE ${REQUESTS}
  OUTPUT_VARIABLE answers
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR answers MATCHES "\"ok\":false" OR NOT EXISTS ${work}/shot.png)
  message(FATAL_ERROR "the screenshot ${name} failed (exit ${result}):\n${answers}\n${errors}")
endif()
file(RENAME ${work}/shot.png ${OUTPUT})
file(REMOVE_RECURSE ${work})
