# cmake -DOUT=file -DPARTS="a|b" -P JoinFiles.cmake: OUT becomes the parts one after
# another, each ending in a line break.
string(REPLACE "|" ";" PARTS "${PARTS}")
file(WRITE ${OUT}.tmp "")
foreach(part ${PARTS})
  file(READ ${part} text)
  string(REGEX MATCH "\n$" ends_in_newline "${text}")
  if(NOT ends_in_newline)
    string(APPEND text "\n")
  endif()
  file(APPEND ${OUT}.tmp "${text}")
endforeach()
file(RENAME ${OUT}.tmp ${OUT})
