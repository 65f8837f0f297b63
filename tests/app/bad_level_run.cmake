# A level that cannot be read ends a game, headless or not, and the level
# maker's commands, with the loader's own message as the last line on stderr
# and exit code 1 (a check that cannot be made, 2); nothing is played or
# written.
#   cmake -DKROMBIT=... -DDATA=... -DWORK=... -P bad_level_run.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The stray words stand on line 3; the blank line after them is no part of them.
file(WRITE ${WORK}/junk.kql "TYPE=KROMBIT LEVEL;VERSION=3;\n# a note\nstray words\n\n")
file(WRITE ${WORK}/pebble.kql "TYPE=KROMBIT LEVEL;VERSION=3;\nTYPE=GAME SCENERY 1;NAME=PEBBLE;X=1;Y=2;\n")
set(runs
  "1|--headless --frames 5 --screenshot ${WORK}/shot.bmp --play ${WORK}/junk.kql|Parse error in file: junk.kql, line 3."
  "1|--headless --frames 5 --play ${WORK}/pebble.kql|Unable to find object \"GAME SCENERY 1\"/\"PEBBLE\""
  "1|--headless --frames 5 --play ${WORK}/missing.kql|Unable to load level ${WORK}/missing.kql: No such file or directory"
  "2|--check-level ${WORK}/junk.kql|Parse error in file: junk.kql, line 3."
  "1|--new-random --seed 3 --save ${WORK}/no/such/folder/random.kql|Unable to save level ${WORK}/no/such/folder/random.kql: No such file or directory")
foreach(run IN LISTS runs)
  string(REPLACE "|" ";" parts "${run}")
  list(GET parts 0 code)
  list(GET parts 1 arguments)
  list(GET parts 2 expected)
  separate_arguments(arguments UNIX_COMMAND "${arguments}")
  execute_process(COMMAND ${KROMBIT} --data ${DATA} ${arguments}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
  if(NOT result STREQUAL code)
    message(FATAL_ERROR "${run}: ended with ${result} instead of ${code}:\n${err}")
  endif()
  string(REGEX REPLACE "\n$" "" err "${err}")
  string(REGEX REPLACE ".*\n" "" last "${err}")
  if(NOT last STREQUAL expected)
    message(FATAL_ERROR "${run}: the last line on stderr is\n  ${last}\nnot\n  ${expected}")
  endif()
endforeach()
if(EXISTS ${WORK}/shot.bmp)
  message(FATAL_ERROR "a game that never began left a screenshot")
endif()
