# Writes the manual page SOURCE as a build of ENCODING (CP932 or UTF-8) installs it, to OUTPUT.
# The pages are written once, for the default build; what differs in the other, such as the
# examples that read a Shift_JIS build through iconv, stands between the comment lines
# `.\" {CP932` or `.\" {UTF-8` and `.\" }`, the UTF-8 build's lines commented out. Each build keeps
# the lines of its own encoding, uncommented, and leaves out the others and the markers.
# Usage: cmake -DENCODING=... -DSOURCE=... -DOUTPUT=... -P man_page_encoding.cmake
if(ENCODING STREQUAL "UTF-8")
  set(other CP932)
else()
  set(other UTF-8)
endif()
# A marker line begins with a roff comment, `.\"`, which sed reads as the pattern below.
set(comment [[^\.\\" ]])
set(end_of_block [[}$]])
execute_process(
  COMMAND sed
    -e "/${comment}{${other}$/,/${comment}${end_of_block}/d"
    -e "/${comment}{${ENCODING}$/,/${comment}${end_of_block}/{/${comment}[{}]/d;s/${comment}//;}"
    ${SOURCE}
  OUTPUT_FILE ${OUTPUT}
  COMMAND_ERROR_IS_FATAL ANY)
