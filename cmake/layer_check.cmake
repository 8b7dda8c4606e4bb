# Checks the includes of one folder against the layers of the code:
#   core < files < print < controls < window < app
# A file may include its own folder and the folders below it, never one above
# it; a pure folder (PURE=ON) includes no Qt header at all.
#
#   cmake -DFOLDER=files -DPURE=ON -DSOURCES="a.cpp|b.h" -DSTAMP=file -P layer_check.cmake
set(layers core files print controls window app)
list(FIND layers "${FOLDER}" own)
if(own LESS 0)
  message(FATAL_ERROR "layer check: unknown folder ${FOLDER}")
endif()
set(faults "")
string(REPLACE "|" ";" SOURCES "${SOURCES}")
foreach(source IN LISTS SOURCES)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*[<\"]([A-Za-z_]+)/")
      list(FIND layers "${CMAKE_MATCH_1}" other)
      if(other GREATER own)
        string(APPEND faults "\n  ${source}: ${line}  (${CMAKE_MATCH_1}/ lies above ${FOLDER}/)")
      endif()
    endif()
    if(PURE AND line MATCHES "#[ \t]*include[ \t]*<Q")
      string(APPEND faults "\n  ${source}: ${line}  (${FOLDER}/ is pure C++, without Qt)")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes against the layers:${faults}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
