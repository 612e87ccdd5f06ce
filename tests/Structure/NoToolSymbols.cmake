# Fails when the shipped game carries a symbol of the authoring tools
# (namespace Tools): they are linked only by storytool and the tests.
#   cmake -DNM=nm -DBINARY=storygame -P NoToolSymbols.cmake
execute_process(COMMAND ${NM} -C ${BINARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} cannot read ${BINARY}")
endif()
string(REGEX MATCHALL "[^\n]*[^A-Za-z0-9_\n]Tools::[^\n]*" found "${symbols}")
if(found)
  list(LENGTH found count)
  list(SUBLIST found 0 10 shown)
  list(JOIN shown "\n" shown)
  message(FATAL_ERROR "${BINARY} carries ${count} symbols of the authoring tools, such as:\n${shown}")
endif()
message(STATUS "${BINARY}: no symbol of the authoring tools")
