# SPDX-License-Identifier: MIT
# Writes a C++ source that carries every resource script (*.rc) of a
# directory as a string and defines ApplicationResourceScripts, the list
# the window system reads them from. Run as a script:
#   cmake -DRESOURCE_DIR=<dir> -DOUTPUT=<file.cpp> -P EmbedResources.cmake
# The scripts are embedded byte for byte (each as a \xNN escape), in the
# order of their file names.
if(NOT RESOURCE_DIR OR NOT OUTPUT)
  message(FATAL_ERROR "EmbedResources.cmake needs RESOURCE_DIR and OUTPUT")
endif()

file(GLOB scripts "${RESOURCE_DIR}/*.rc")
list(SORT scripts)

set(body "// Generated from the resource scripts in ${RESOURCE_DIR}; do not edit.\n")
string(APPEND body "#include \"win/win.h\"\n\nnamespace {\n\n")
set(names "")
set(index 0)
foreach(script IN LISTS scripts)
  file(READ "${script}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  get_filename_component(name "${script}" NAME)
  string(APPEND body "// ${name}\nconst char kScript${index}[] =")
  # Thirty-two bytes (128 characters of escapes) to a line.
  string(LENGTH "${escaped}" length)
  set(at 0)
  while(at LESS length)
    string(SUBSTRING "${escaped}" ${at} 128 piece)
    string(APPEND body "\n    \"${piece}\"")
    math(EXPR at "${at} + 128")
  endwhile()
  if(length EQUAL 0)
    string(APPEND body " \"\"")
  endif()
  string(APPEND body ";\n\n")
  string(APPEND names "kScript${index}, ")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "const char *const kScripts[] = {${names}nullptr};\n\n}  // namespace\n\n")
string(APPEND body "const char *const *ApplicationResourceScripts(void) { return kScripts; }\n")

file(WRITE "${OUTPUT}" "${body}")
