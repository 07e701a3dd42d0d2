# What is installed, by cmake --install and by the Debian package: every program and every
# manual page, one a line.
set(DRAW_INSTALLED_PROGRAMS
  drawone
  drawtwo
  drawstat
)
set(DRAW_MAN_PAGES
  man/drawone.1
  man/drawtwo.1
  man/drawstat.1
)
include(GNUInstallDirs)
# The hardening flags (hardening.cmake) are the only ones added, so the installed programs run on any
# machine of the architecture.
install(TARGETS ${DRAW_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package's) also drops the toolchain's notes in .comment, as Debian's
# own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program ${DRAW_INSTALLED_PROGRAMS})
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

# Manual pages and the changelog are installed compressed as Debian has them, at gzip's best
# and without a time stamp, so that every build of a version gives the same files.
function(draw_compressed source destination)
  get_filename_component(name ${source} NAME)
  set(compressed ${PROJECT_BINARY_DIR}/compressed/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${PROJECT_BINARY_DIR}/compressed/${name}
    COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/compressed/${name}
    DEPENDS ${source}
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY draw_compressed_files ${compressed})
  install(FILES ${compressed} DESTINATION ${destination})
endfunction()
# The manual pages describe the build's encoding: written once in man/, each build makes its own
# in its folder man/ (man_page_encoding.cmake), and installs those.
foreach(page IN LISTS DRAW_MAN_PAGES)
  string(REGEX REPLACE "^.*\\.([1-9])$" "\\1" section ${page})
  set(built_page ${PROJECT_BINARY_DIR}/${page})
  add_custom_command(OUTPUT ${built_page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -DENCODING=${DRAW_TEXT_ENCODING} -DSOURCE=${PROJECT_SOURCE_DIR}/${page}
            -DOUTPUT=${built_page} -P ${PROJECT_SOURCE_DIR}/cmake/man_page_encoding.cmake
    DEPENDS ${page} cmake/man_page_encoding.cmake
    VERBATIM)
  draw_compressed(${built_page} ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
draw_compressed(${PROJECT_SOURCE_DIR}/packaging/changelog ${CMAKE_INSTALL_DOCDIR})
get_property(compressed_files GLOBAL PROPERTY draw_compressed_files)
add_custom_target(compressed_documents ALL DEPENDS ${compressed_files})
# Debian looks for the licence of a package under this name, in its machine-readable form.
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
