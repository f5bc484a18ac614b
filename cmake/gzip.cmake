# SPDX-License-Identifier: MIT
# Files that a package ships gzipped, as Debian wants them: at the highest compression and without
# the name and time that would make two builds differ.

find_program(TARNWELL_GZIP gzip REQUIRED)

# Writes `file`.gz from `file`.
function(tarnwell_gzip file)
  execute_process(COMMAND ${TARNWELL_GZIP} -9 -n -c ${file} OUTPUT_FILE ${file}.gz
    RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip ${file}: ${errors}")
  endif()
endfunction()

# Writes `content` to `file` and `file`.gz, both only when the content changes.
function(tarnwell_write_gzipped file content)
  if(EXISTS ${file} AND EXISTS ${file}.gz)
    file(READ ${file} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${file} "${content}")
  tarnwell_gzip(${file})
endfunction()
