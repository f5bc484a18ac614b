# SPDX-License-Identifier: MIT
# The Debian package (cpack -G DEB, or scripts/package for a release build), and the tests that
# build it, unpack it into a scratch root, run lintian on it and run the game from there.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnwell)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TARNWELL_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL ${TARNWELL_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "memory card game: find the pairs and triples")
# Each line is indented by one in the control file, which lintian wants under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
  "A single-player memory card game. Turn up the face-down cards of a board one\n"
  "at a time to find the pairs and triples, in eighteen levels with trial timers\n"
  "and shuffling boards. The best times and moves of every level are kept. In\n"
  "English, Chinese and Japanese.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installed with the real prefix into a staging root, so that what the install step writes into
# files (the manual page's paths) is the prefix the package unpacks to.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The package is made from what the build made; it never builds anything itself.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from what the executable links (dpkg-shlibdeps); the fonts are found by name
# through fontconfig at run time, libcurl is loaded by the first web request and SDL_image by the
# first picture, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-dejavu-core, fonts-noto-cjk, libcurl4, libsdl2-image-2.0-0 (>= 2.6)")
include(CPack)

if(NOT TARNWELL_TESTS)
  return()
endif()

find_program(TARNWELL_DPKG dpkg)
find_program(TARNWELL_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT TARNWELL_DPKG OR NOT TARNWELL_DPKG_SHLIBDEPS)
  message(WARNING "dpkg or dpkg-shlibdeps (dpkg-dev) is missing: the package tests are left out")
  return()
endif()

set(package_test_dir ${CMAKE_BINARY_DIR}/package-test)
add_test(NAME package.build
  COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DDPKG=${TARNWELL_DPKG}
    -DCONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake -DOUT=${package_test_dir}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/package_for_test.cmake)
set_tests_properties(package.build PROPERTIES FIXTURES_SETUP tarnwell_package TIMEOUT 300)

find_package(GTest REQUIRED)
include(GoogleTest)
file(GLOB install_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/*.cpp)
add_executable(test_install ${install_test_sources} ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/driver_client.cpp)
target_link_libraries(test_install PRIVATE tarnwell_platform GTest::gtest GTest::gtest_main)
target_include_directories(test_install PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e)
list(JOIN tarnwell_icon_sizes "," icon_sizes)
# The driver client starts the installed copy of the game, not the one in the build folder.
target_compile_definitions(test_install PRIVATE
  TARNWELL_EXECUTABLE="${package_test_dir}/root/usr/${TARNWELL_INSTALL_GAMESDIR}/tarnwell"
  TARNWELL_BUILT_EXECUTABLE="$<TARGET_FILE:tarnwell>"
  TARNWELL_PACKAGE_DIR="${package_test_dir}"
  TARNWELL_LICENSE_FILE="${CMAKE_CURRENT_SOURCE_DIR}/LICENSE"
  TARNWELL_APP_ID="${TARNWELL_APP_ID}"
  TARNWELL_ICON_SIZES="${icon_sizes}"
  TARNWELL_SCREENSHOT_DIR="${generated}/screenshots"
  TARNWELL_SCREENSHOT_URL="${TARNWELL_SCREENSHOT_URL}")
add_dependencies(test_install tarnwell tarnwell_screenshots)
if(TARGET tarnwell_icons)
  add_dependencies(test_install tarnwell_icons)
endif()
gtest_discover_tests(test_install DISCOVERY_TIMEOUT 60
  PROPERTIES FIXTURES_REQUIRED tarnwell_package TIMEOUT 300)
