# The layers of the code, lowest first:
#   core < files < print < controls < chart < window < app
# and web beside them, on core and files only.
# A file of a folder reaches, through all its includes as the compiler resolves
# them, only files of the folders its folder builds on, and no other file of the
# tree: not tests/, bench/, fuzz/ or anything else. Files outside the tree (the
# system, Qt) are free, but a pure file reaches no Qt header at all. Generated
# files in the build folder are free.
#
# One file (what the build runs for each source and header):
#   cmake -DROOT=tree -DBINARY_DIR=build -DFILE=tree/core/a.h -DPURE=ON
#         -DCOMPILER=c++ -DFLAGS_FILE=flags.txt [-DQT_DIRS="dir|dir"]
#         [-DIMPLICIT="dir|dir"]
#         [-DSTAMP=file -DDEPFILE=file] -P layer_check.cmake
#   FLAGS_FILE holds the target's compile flags, one a line, IMPLICIT the
#   compiler's own include folders (left out of them). The compiler's own
#   dependency list becomes DEPFILE, so a changed header checks again.
# One folder's file list (what the build runs every time):
#   cmake -DROOT=tree -DBINARY_DIR=build -DFOLDER=core -DLISTED_FILE=listed.txt
#         -P layer_check.cmake
#   every source and header file under ROOT/FOLDER must be named in LISTED_FILE.
cmake_minimum_required(VERSION 3.25)
set(layers core files print controls chart window app web)
set(uses_core core)
set(uses_files core files)
set(uses_print core print)
set(uses_controls core controls)
set(uses_chart core chart)
set(uses_window core files print controls chart window)
set(uses_app core files print controls chart window app)
set(uses_web core files web)
set(source_pattern "\\.(c|cc|cpp|cxx|h|hh|hpp|hxx|inl|ipp|tpp)$")

file(REAL_PATH "${ROOT}" root)
set(build "")
if(BINARY_DIR)
  file(REAL_PATH "${BINARY_DIR}" build)
endif()

# The path of PATH inside the tree, or "" for a path outside it or generated.
function(tree_path path out)
  set(${out} "" PARENT_SCOPE)
  if(build)
    cmake_path(IS_PREFIX build "${path}" generated)
    if(generated)
      return()
    endif()
  endif()
  cmake_path(IS_PREFIX root "${path}" in_tree)
  if(in_tree)
    file(RELATIVE_PATH rel "${root}" "${path}")
    set(${out} "${rel}" PARENT_SCOPE)
  endif()
endfunction()

if(DEFINED LISTED_FILE)
  file(STRINGS "${LISTED_FILE}" listed)
  set(real_listed "")
  foreach(path IN LISTS listed)
    file(REAL_PATH "${path}" path)
    list(APPEND real_listed "${path}")
  endforeach()
  file(GLOB_RECURSE present LIST_DIRECTORIES false "${root}/${FOLDER}/*")
  set(faults "")
  foreach(path IN LISTS present)
    file(REAL_PATH "${path}" real)
    tree_path("${path}" rel)
    if(rel AND path MATCHES "${source_pattern}" AND NOT real IN_LIST real_listed)
      string(APPEND faults "\n  ${rel} is in ${FOLDER}/ but in the file list of none of its targets")
    endif()
  endforeach()
  if(faults)
    message(FATAL_ERROR "Files the layer check never sees:${faults}")
  endif()
  return()
endif()

file(REAL_PATH "${FILE}" file)
tree_path("${file}" rel)
string(REGEX REPLACE "/.*" "" own "${rel}")
if(NOT rel OR NOT rel MATCHES "/" OR NOT own IN_LIST layers)
  message(FATAL_ERROR "layer check: ${FILE} lies in no folder of the layers (${layers})")
endif()
if(STAMP)
  file(REMOVE "${STAMP}")
endif()

file(STRINGS "${FLAGS_FILE}" lines)
string(REPLACE "|" ";" implicit "${IMPLICIT}")
list(TRANSFORM implicit PREPEND "-I")
set(flags "")
foreach(line IN LISTS lines)
  if(line STREQUAL "" OR line STREQUAL "-I" OR line STREQUAL "-D" OR line IN_LIST implicit
     OR (line MATCHES "^-I" AND line IN_LIST flags))
    continue()
  endif()
  list(APPEND flags "${line}")
endforeach()
string(REPLACE "|" ";" qt_dirs "${QT_DIRS}")
if(PURE)
  foreach(dir IN LISTS qt_dirs)
    list(APPEND flags "-idirafter${dir}")
  endforeach()
endif()

# -M lists every file the preprocessor opens, system headers included; -MG
# keeps a missing header from stopping the list (the compiler names it).
if(DEPFILE)
  get_filename_component(depfile_dir "${DEPFILE}" DIRECTORY)
  file(MAKE_DIRECTORY "${depfile_dir}")
  set(list_file "${DEPFILE}.new")
else()
  string(MD5 name "${file}")
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/layer_check_${name}.d")
endif()
set(target "${STAMP}")
if(NOT target)
  set(target "${file}")
endif()
execute_process(
  COMMAND "${COMPILER}" ${flags} -w -x c++ -M -MG -MT "${target}" -MF "${list_file}" "${file}"
  RESULT_VARIABLE result
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "layer check: the compiler could not list what ${rel} includes:\n${errors}")
endif()
file(READ "${list_file}" deps)
if(NOT DEPFILE)
  file(REMOVE "${list_file}")
endif()
# Make syntax: "target: a b \<newline> c", spaces in names escaped.
string(REPLACE "\\\n" " " deps "${deps}")
string(REPLACE "\\ " "<space>" deps "${deps}")
string(REPLACE "$$" "$" deps "${deps}")
string(FIND "${deps}" ": " colon)
math(EXPR colon "${colon} + 2")
string(SUBSTRING "${deps}" ${colon} -1 deps)
string(STRIP "${deps}" deps)
string(REGEX REPLACE "[ \t\n]+" ";" deps "${deps}")

set(qt_real "")
foreach(dir IN LISTS qt_dirs)
  if(EXISTS "${dir}")
    file(REAL_PATH "${dir}" dir)
    list(APPEND qt_real "${dir}")
  endif()
endforeach()

set(faults "")
set(reported "")
set(qt_named OFF)
foreach(dep IN LISTS deps)
  string(REPLACE "<space>" " " dep "${dep}")
  if(NOT IS_ABSOLUTE "${dep}")
    continue()  # missing: the compiler says so
  endif()
  file(REAL_PATH "${dep}" dep)
  if(dep STREQUAL file)
    continue()
  endif()
  tree_path("${dep}" dep_rel)
  if(dep_rel)
    string(REGEX REPLACE "/.*" "" other "${dep_rel}")
    if(NOT dep_rel MATCHES "/")
      set(other "")
    endif()
    # The first file of a folder the list reaches is the one included first;
    # the files it includes in turn would only repeat the fault.
    if("<${other}>" IN_LIST reported)
      continue()
    endif()
    list(APPEND reported "<${other}>")
    list(FIND layers "${own}" own_index)
    list(FIND layers "${other}" other_index)
    if(NOT dep_rel MATCHES "/")
      string(APPEND faults "\n  ${rel} includes ${dep_rel}  (${own}/ includes nothing at the top of the tree)")
    elseif(other_index LESS 0)
      string(APPEND faults "\n  ${rel} includes ${dep_rel}  (${other}/ is not part of the program's layers)")
    elseif(other_index GREATER own_index)
      string(APPEND faults "\n  ${rel} includes ${dep_rel}  (${other}/ lies above ${own}/)")
    elseif(NOT other IN_LIST uses_${own})
      string(APPEND faults "\n  ${rel} includes ${dep_rel}  (${own}/ does not build on ${other}/)")
    endif()
  elseif(PURE AND NOT qt_named)
    set(qt OFF)
    foreach(dir IN LISTS qt_real)
      cmake_path(IS_PREFIX dir "${dep}" inside)
      if(inside)
        set(qt ON)
      endif()
    endforeach()
    if(qt OR dep MATCHES "/[Qq]t[56]?/Qt[A-Za-z0-9]+/")
      string(APPEND faults "\n  ${rel} includes ${dep}  (${rel} is pure C++, without Qt)")
      set(qt_named ON)  # the first Qt header says it
    endif()
  endif()
endforeach()
if(faults)
  if(DEPFILE)
    file(REMOVE "${list_file}")
  endif()
  message(FATAL_ERROR "Includes against the layers (directly or through another header):${faults}")
endif()
if(DEPFILE)
  file(RENAME "${list_file}" "${DEPFILE}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
