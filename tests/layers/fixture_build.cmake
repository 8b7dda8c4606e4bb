# Builds the layer fixtures of tests/layers/tree.
#   cmake -DSOURCE=tree -DBUILD=dir -DGENERATOR=... -DCOMPILER=... -DCMAKE_DIR=cmake
#         -DCONFIGURE=ON -P fixture_build.cmake         configures a fresh build
#   cmake -DBUILD=dir -DTARGET=name [-DEXPECTED=regex] -P fixture_build.cmake
#         builds one target: with EXPECTED the build must fail and say it,
#         without it the build must pass.
cmake_minimum_required(VERSION 3.25)
if(CONFIGURE)
  file(REMOVE_RECURSE "${BUILD}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BUILD}" -G "${GENERATOR}"
            "-DCMAKE_CXX_COMPILER=${COMPILER}" "-DZAPFEL_CMAKE_DIR=${CMAKE_DIR}"
            "-DCMAKE_PREFIX_PATH=${PREFIX_PATH}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The fixture tree does not configure:\n${output}")
  endif()
  return()
endif()

execute_process(
  COMMAND "${CMAKE_COMMAND}" --build "${BUILD}" --target "${TARGET}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(DEFINED EXPECTED)
  if(result EQUAL 0)
    message(FATAL_ERROR "The build of ${TARGET} passed, but should fail:\n${output}")
  endif()
  if(NOT output MATCHES "${EXPECTED}")
    message(FATAL_ERROR "The build of ${TARGET} failed without saying \"${EXPECTED}\":\n${output}")
  endif()
  message(STATUS "The build of ${TARGET} fails as it should:\n${output}")
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "The build of ${TARGET} failed, but should pass:\n${output}")
endif()
