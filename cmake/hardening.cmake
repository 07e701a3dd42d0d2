# Release builds are hardened with the distribution's own flags: those that dpkg-buildflags adds
# when every hardening feature is asked for (fortified functions, stack protector, relro and
# bind-now). Its other flags are left out, since its -O2 would override the build type's choice.
# Position-independent executables come from the compiler's default, as in the distribution.
# DRAW_HARDENED tells the package's check whether the flags were found and added.
option(DRAW_HARDENING "Build Release with the hardening flags of dpkg-buildflags" ON)
find_program(DRAW_DPKG_BUILDFLAGS dpkg-buildflags)
set(DRAW_HARDENED OFF)
function(draw_hardening_flags kind result)
  foreach(features IN ITEMS +all -all)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${features}
              ${DRAW_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags_${features} UNIX_COMMAND "${flags}")
  endforeach()
  list(REMOVE_ITEM flags_+all ${flags_-all})
  set(${result} ${flags_+all} PARENT_SCOPE)
endfunction()
if(DRAW_HARDENING AND DRAW_DPKG_BUILDFLAGS AND NOT DRAW_FUZZ)
  draw_hardening_flags(CPPFLAGS hardening_preprocessor)
  draw_hardening_flags(CXXFLAGS hardening_compiler)
  draw_hardening_flags(LDFLAGS hardening_linker)
  add_compile_options("$<$<CONFIG:Release>:${hardening_preprocessor};${hardening_compiler}>")
  add_link_options("$<$<CONFIG:Release>:${hardening_linker}>")
  string(JOIN " " shown ${hardening_preprocessor} ${hardening_compiler} ${hardening_linker})
  message(STATUS "Hardening flags of Release builds: ${shown}")
  set(DRAW_HARDENED ON)
elseif(DRAW_HARDENING AND NOT DRAW_FUZZ)
  message(STATUS "dpkg-buildflags not found: Release is built without hardening flags")
endif()
