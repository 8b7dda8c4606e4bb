# zapfel_layer(TARGET FOLDER [PURE]): every build checks the includes of the
# target's sources against the layers (cmake/layer_check.cmake) before it
# compiles them, so a file that includes a folder above its own, or Qt in a
# pure folder, fails the build.
function(zapfel_layer target folder)
  cmake_parse_arguments(ARG "PURE" "" "" ${ARGN})
  get_target_property(sources ${target} SOURCES)
  set(paths "")
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.(cpp|h)$")
      list(APPEND paths "${CMAKE_CURRENT_SOURCE_DIR}/${source}")
    endif()
  endforeach()
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}_layers.stamp")
  string(REPLACE ";" "|" path_list "${paths}")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DPURE=$<BOOL:${ARG_PURE}>
            "-DSOURCES=${path_list}" -DSTAMP=${stamp}
            -P "${PROJECT_SOURCE_DIR}/cmake/layer_check.cmake"
    DEPENDS ${paths} "${PROJECT_SOURCE_DIR}/cmake/layer_check.cmake"
    COMMENT "Checking the includes of ${folder}/ against the layers"
    VERBATIM)
  add_custom_target(${target}_layers DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_layers)
endfunction()
