# The Debian package of what install.cmake installs.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Monte Carlo simulation of the spins between pachinko jackpots")
set(CPACK_PACKAGE_DESCRIPTION [[
drawone (one draw per spin) and drawtwo (two stages of draws) spin a
simulated pachinko machine and report the interval at every jackpot as a
list, a table, brief lines or totals. drawstat reads their results and
compares the distribution of the intervals with the exact geometric law,
with a chi-square test and a plot.]])
set(CPACK_PACKAGE_CONTACT "The draw developers <draw-developers@example.org>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The library dependencies are read from the programs when Debian's tool for it is there.
find_program(DRAW_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DRAW_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
