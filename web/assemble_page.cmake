# Puts zapfel.html together: the page's HTML with its style and its scripts
# (the module, then the page's own) written into it, so that it is one file
# that needs nothing else. Fails when the page would be larger than
# MAX_BYTES.
#
#   cmake -DPAGE_DIR=web/page -DMODULE=zapfel_module.js -DOUT=zapfel.html
#         -DMAX_BYTES=819200 -P assemble_page.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${PAGE_DIR}/zapfel.html" page)
file(READ "${PAGE_DIR}/zapfel.css" style)
file(READ "${PAGE_DIR}/zapfel.js" script)
file(READ "${MODULE}" module)

foreach(part style script module)
  # Inside <script> or <style> only "</" followed by the element's name ends
  # it early.
  string(TOLOWER "${${part}}" lower)
  string(FIND "${lower}" "</script" at)
  string(FIND "${lower}" "</style" at2)
  if(NOT at EQUAL -1 OR NOT at2 EQUAL -1)
    message(FATAL_ERROR "${part} holds an end tag and cannot be put into the page")
  endif()
endforeach()

foreach(mark "/*@STYLE@*/" "/*@MODULE@*/" "/*@SCRIPT@*/")
  string(FIND "${page}" "${mark}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "zapfel.html lacks the mark ${mark}")
  endif()
endforeach()
string(REPLACE "/*@STYLE@*/" "${style}" page "${page}")
string(REPLACE "/*@MODULE@*/" "${module}" page "${page}")
string(REPLACE "/*@SCRIPT@*/" "${script}" page "${page}")
file(WRITE "${OUT}.new" "${page}")
file(SIZE "${OUT}.new" size)
if(size GREATER MAX_BYTES)
  file(REMOVE "${OUT}.new")
  message(FATAL_ERROR "zapfel.html would be ${size} bytes, more than ${MAX_BYTES}")
endif()
file(RENAME "${OUT}.new" "${OUT}")
message(STATUS "zapfel.html: ${size} bytes")
