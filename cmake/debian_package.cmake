# The Debian package of what install.cmake installs.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Monte Carlo simulation of the spins between pachinko jackpots")
set(CPACK_PACKAGE_DESCRIPTION [[
drawone (one draw per spin) and drawtwo (two stages of draws) spin a
simulated pachinko machine and report the interval at every jackpot as a
list, a table, brief lines or totals. drawstat reads their results and
compares the distribution of the intervals with the exact geometric law,
with a chi-square test and a plot.
.
The programs of this package print their Japanese texts in UTF-8, for
Debian's terminals (a build from source prints Shift_JIS unless told
otherwise).]])
set(CPACK_PACKAGE_CONTACT "The draw developers <draw-developers@example.org>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# drawstat's plot names Japanese fonts; without one a viewer shows its labels as boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipaexfont-gothic | fonts-noto-cjk")
# Debian's terminals are UTF-8, so the package is made from a build of the UTF-8 texts only; the
# check runs when the package is made, so that a Shift_JIS build cannot make one by mistake.
set(DRAW_PACKAGE_ENCODING ${DRAW_TEXT_ENCODING})
configure_file(${PROJECT_SOURCE_DIR}/cmake/package_encoding.cmake.in
               ${PROJECT_BINARY_DIR}/package_encoding.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/package_encoding.cmake)
# The library dependencies are read from the programs when Debian's tool for it is there.
find_program(DRAW_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DRAW_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
