# zapfel_layer(TARGET FOLDER [PURE] [QT_IN files...]): every build checks what each
# source and header of the target really includes, before it compiles them
# (cmake/layer_check.cmake): the compiler lists the files it resolves (-M), and
# a file of one folder that reaches a folder it does not build on, or any other
# folder of the tree (tests/, bench/, fuzz/ ...), fails the build. The folder of
# a file is the first folder of its path in the tree; FOLDER says which one the
# target's files are in, and a file elsewhere stops the configuration.
#   PURE         no file of the target includes Qt, not even through another header
#   QT_IN files  only these files of the target may include Qt, the others are pure
# The files of each folder must all be in the file list of one of its targets:
# a header that no list names would never be checked.
#
# ZAPFEL_LAYER_ROOT is the tree the folders are read from (the project's source
# folder unless set before including this file).
if(NOT DEFINED ZAPFEL_LAYER_ROOT)
  set(ZAPFEL_LAYER_ROOT "${PROJECT_SOURCE_DIR}")
endif()
set(ZAPFEL_LAYER_CHECK "${CMAKE_CURRENT_LIST_DIR}/layer_check.cmake")

function(zapfel_layer target target_folder)
  cmake_parse_arguments(ARG "PURE" "" "QT_IN" ${ARGN})
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_layers")

  # The flags the target's sources are compiled with, as the compiler sees
  # them, so that includes resolve exactly as in the build.
  set(inc "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  set(def "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
  set(opt "$<TARGET_PROPERTY:${target},COMPILE_OPTIONS>")
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  separate_arguments(extra UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
  if(CMAKE_CXX_STANDARD)
    list(APPEND extra "-std=c++${CMAKE_CXX_STANDARD}")
  endif()
  list(JOIN extra "\n" extra)
  set(flags_file "${dir}/flags.txt")
  file(GENERATE OUTPUT "${flags_file}"
       CONTENT "${extra}\n$<$<BOOL:${inc}>:-I$<JOIN:${inc},\n-I>\n>$<$<BOOL:${def}>:-D$<JOIN:${def},\n-D>\n>$<$<BOOL:${opt}>:$<JOIN:${opt},\n>\n>"
       TARGET ${target})

  # Where Qt's headers are, to recognise them; a pure file gets them at the
  # end of its search path, so that a Qt include is named as such.
  set(qt_dirs "")
  if(TARGET Qt6::Core)
    get_target_property(qt_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  endif()
  string(REPLACE ";" "|" qt_dirs "${qt_dirs}")

  # The compiler's own folders stay out of -I, as in the build.
  string(REPLACE ";" "|" implicit "${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES}")

  get_target_property(sources ${target} SOURCES)
  foreach(file IN LISTS ARG_QT_IN)
    if(NOT file IN_LIST sources)
      message(FATAL_ERROR "${target}: QT_IN names ${file}, which is not one of its sources")
    endif()
  endforeach()
  set(stamps "")
  set(folders "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(c|cc|cpp|cxx|h|hh|hpp|hxx|inl|ipp|tpp)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
               OUTPUT_VARIABLE path)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${path}" NORMALIZE generated)
    if(generated)
      continue()
    endif()
    cmake_path(IS_PREFIX ZAPFEL_LAYER_ROOT "${path}" NORMALIZE in_tree)
    if(NOT in_tree)
      message(FATAL_ERROR "${target}: ${path} lies outside ${ZAPFEL_LAYER_ROOT}")
    endif()
    file(RELATIVE_PATH rel "${ZAPFEL_LAYER_ROOT}" "${path}")
    string(REGEX REPLACE "/.*" "" folder "${rel}")
    if(NOT folder STREQUAL target_folder OR NOT rel MATCHES "/")
      message(FATAL_ERROR "${target}: ${rel} does not lie in ${target_folder}/")
    endif()
    list(APPEND folders "${folder}")
    set(pure OFF)
    if(ARG_PURE OR (ARG_QT_IN AND NOT source IN_LIST ARG_QT_IN))
      set(pure ON)
    endif()
    set(stamp "${dir}/${rel}.stamp")
    add_custom_command(
      OUTPUT "${stamp}"
      COMMAND ${CMAKE_COMMAND} "-DROOT=${ZAPFEL_LAYER_ROOT}" "-DBINARY_DIR=${CMAKE_BINARY_DIR}"
              "-DFILE=${path}" -DPURE=${pure} "-DCOMPILER=${CMAKE_CXX_COMPILER}"
              "-DFLAGS_FILE=${flags_file}" "-DQT_DIRS=${qt_dirs}" "-DIMPLICIT=${implicit}"
              "-DSTAMP=${stamp}"
              "-DDEPFILE=${dir}/${rel}.d" -P "${ZAPFEL_LAYER_CHECK}"
      DEPENDS "${path}" "${flags_file}" "${ZAPFEL_LAYER_CHECK}"
      DEPFILE "${dir}/${rel}.d"
      COMMENT "Checking what ${rel} includes"
      VERBATIM)
    list(APPEND stamps "${stamp}")
    set_property(GLOBAL APPEND PROPERTY ZAPFEL_LAYER_LISTED_${folder} "${path}")
  endforeach()
  add_custom_target(${target}_layers DEPENDS ${stamps})
  add_dependencies(${target} ${target}_layers)

  # Each folder's list is checked once the whole tree is configured.
  list(REMOVE_DUPLICATES folders)
  foreach(folder IN LISTS folders)
    add_dependencies(${target}_layers zapfel_layer_list_${folder})
    set_property(GLOBAL APPEND PROPERTY ZAPFEL_LAYER_FOLDERS "${folder}")
  endforeach()
  get_property(scheduled GLOBAL PROPERTY ZAPFEL_LAYER_LISTS_SCHEDULED)
  if(NOT scheduled)
    set_property(GLOBAL PROPERTY ZAPFEL_LAYER_LISTS_SCHEDULED ON)
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _zapfel_layer_lists)
  endif()
endfunction()

# For each folder, a check that runs in every build: each source and header
# file in the folder must be in the file list of one of its targets.
function(_zapfel_layer_lists)
  get_property(folders GLOBAL PROPERTY ZAPFEL_LAYER_FOLDERS)
  list(REMOVE_DUPLICATES folders)
  foreach(folder IN LISTS folders)
    get_property(listed GLOBAL PROPERTY ZAPFEL_LAYER_LISTED_${folder})
    list(REMOVE_DUPLICATES listed)
    list(JOIN listed "\n" listed)
    set(listed_file "${CMAKE_BINARY_DIR}/zapfel_layers/${folder}.listed")
    file(GENERATE OUTPUT "${listed_file}" CONTENT "${listed}\n")
    add_custom_target(zapfel_layer_list_${folder}
      COMMAND ${CMAKE_COMMAND} "-DROOT=${ZAPFEL_LAYER_ROOT}" "-DBINARY_DIR=${CMAKE_BINARY_DIR}"
              "-DFOLDER=${folder}" "-DLISTED_FILE=${listed_file}" -P "${ZAPFEL_LAYER_CHECK}"
      COMMENT "Checking that the file lists name every file of ${folder}/"
      VERBATIM)
  endforeach()
endfunction()
