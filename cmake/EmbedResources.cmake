# SPDX-License-Identifier: MIT
# Writes a C++ source that carries every resource script (*.rc) of a
# directory as a string and defines ApplicationResourceScripts, the list
# the window system reads them from, and the headers (*.h) the scripts
# include, found by ApplicationResourceHeader. Run as a script:
#   cmake -DRESOURCE_DIR=<dir> -DOUTPUT=<file.cpp> -P EmbedResources.cmake
# The texts are embedded byte for byte (each as a \xNN escape), in the
# order of their file names.
if(NOT RESOURCE_DIR OR NOT OUTPUT)
  message(FATAL_ERROR "EmbedResources.cmake needs RESOURCE_DIR and OUTPUT")
endif()

file(GLOB scripts "${RESOURCE_DIR}/*.rc")
list(SORT scripts)
file(GLOB headers "${RESOURCE_DIR}/*.h")
list(SORT headers)

set(body "// Generated from the resource scripts in ${RESOURCE_DIR}; do not edit.\n")
string(APPEND body "#include <cstring>\n\n#include \"win/win.h\"\n\nnamespace {\n\n")
set(index 0)
# Appends the text of a file as the array kText<index>.
function(embed file)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  get_filename_component(name "${file}" NAME)
  string(APPEND body "// ${name}\nconst char kText${index}[] =")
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
  set(body "${body}" PARENT_SCOPE)
endfunction()

set(names "")
foreach(script IN LISTS scripts)
  embed("${script}")
  string(APPEND names "kText${index}, ")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "const char *const kScripts[] = {${names}nullptr};\n\n")

set(entries "")
foreach(header IN LISTS headers)
  embed("${header}")
  get_filename_component(name "${header}" NAME)
  string(APPEND entries "    {\"${name}\", kText${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "struct Header {\n    const char *name;\n    const char *text;\n};\n")
string(APPEND body "const Header kHeaders[] = {\n${entries}    {nullptr, nullptr}};\n\n")
string(APPEND body "}  // namespace\n\n")
string(APPEND body "const char *const *ApplicationResourceScripts(void) { return kScripts; }\n\n")
string(APPEND body "const char *ApplicationResourceHeader(const char *name) {\n")
string(APPEND body "    for (const Header *h = kHeaders; h->name; ++h)\n")
string(APPEND body "        if (std::strcmp(h->name, name) == 0) return h->text;\n")
string(APPEND body "    return nullptr;\n}\n")

file(WRITE "${OUTPUT}" "${body}")
