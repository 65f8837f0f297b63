# What the krombit program answers when the files named on its command line
# cannot be read or written: output that cannot be written fails the run, a
# folder or a FIFO is refused as a missing file is, and --check-level tells
# a level that cannot be read (2) from one whose top cannot be reached (1).
#   cmake -DKROMBIT=... -DDATA=... -DWORK=... -P command_line_failures.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${DATA}/ DESTINATION ${WORK}/data)
file(WRITE ${WORK}/empty.kql "TYPE=KROMBIT LEVEL;VERSION=3;\n")
file(WRITE ${WORK}/notes.kql "just notes\nno level here\n")
file(MAKE_DIRECTORY ${WORK}/folder)
execute_process(COMMAND mkfifo ${WORK}/pipe RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot make a FIFO")
endif()
set(headless "--headless --frames 2 --seed 1 --data ${WORK}/data")
set(cases
  "1|cannot write|${headless} --dump-state ${WORK}/missing/state.txt --play demo.kql"
  "1|cannot write|${headless} --screenshot ${WORK}/missing/shot.bmp --play demo.kql"
  "1|cannot read the input script ${WORK}/folder: Is a directory|${headless} --input ${WORK}/folder --play demo.kql"
  "1|cannot read the input script ${WORK}/pipe: not a regular file|${headless} --input ${WORK}/pipe --play demo.kql"
  "1|cannot read the settings file ${WORK}/folder: Is a directory|${headless} --settings ${WORK}/folder --play demo.kql"
  "1|cannot read the settings file ${WORK}/missing.ini: No such file|${headless} --settings ${WORK}/missing.ini --play demo.kql"
  "2|Unable to load level ${WORK}/missing.kql: No such file|--check-level ${WORK}/missing.kql --data ${WORK}/data"
  "2|Unable to load level ${WORK}/pipe: not a regular file|--check-level ${WORK}/pipe --data ${WORK}/data"
  "2|Parse error in file|--check-level ${WORK}/notes.kql --data ${WORK}/data"
  "1|cannot be reached|--check-level ${WORK}/empty.kql --data ${WORK}/data"
  "0|can be reached|--check-level demo.kql --data ${WORK}/data")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 expected)
  list(GET fields 1 says)
  list(GET fields 2 words)
  separate_arguments(arguments UNIX_COMMAND "${words}")
  execute_process(COMMAND ${KROMBIT} ${arguments} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result
                  TIMEOUT 20)
  if(NOT result STREQUAL expected)
    message(FATAL_ERROR "krombit ${arguments} ended with ${result}, not ${expected}:\n${out}${err}")
  endif()
  string(FIND "${out}${err}" "${says}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "krombit ${arguments} did not say \"${says}\":\n${out}${err}")
  endif()
endforeach()
