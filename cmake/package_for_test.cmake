# SPDX-License-Identifier: MIT
# Builds the Debian package from the finished build into OUT and unpacks it into OUT/root, as a
# player's system would hold it.
#   cmake -DCPACK=... -DDPKG=... -DCONFIG=.../CPackConfig.cmake -DOUT=... -P package_for_test.cmake

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${CPACK} -G DEB --config ${CONFIG} -B ${OUT}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(GLOB packages ${OUT}/*.deb)
list(LENGTH packages count)
if(NOT result EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages (exit ${result}):\n${output}\n${errors}")
endif()
execute_process(COMMAND ${DPKG} -x ${packages} ${OUT}/root RESULT_VARIABLE result
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg -x failed:\n${errors}")
endif()
file(RENAME ${packages} ${OUT}/tarnwell.deb)
message(STATUS "${output}")
