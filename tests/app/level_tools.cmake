# The level maker's commands of the krombit program on the generated data:
# a random level made twice from one seed is the same file, and the three
# shipped levels can be climbed to the top on foot, every platform on the way.
#   cmake -DKROMBIT=... -DDATA=... -DWORK=... -P level_tools.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${DATA}/ DESTINATION ${WORK}/data)
foreach(run 1 2)
  execute_process(
    COMMAND ${KROMBIT} --new-random --seed 99 --save ${WORK}/random${run}.kql --data ${WORK}/data
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "--new-random ended with ${result}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/random1.kql ${WORK}/random2.kql RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "one seed made two different levels")
endif()
file(STRINGS ${WORK}/random1.kql records)
list(LENGTH records count)
if(count LESS 500)
  message(FATAL_ERROR "a random level of only ${count} lines")
endif()
# A random level's check runs to its summary, whatever it finds.
execute_process(COMMAND ${KROMBIT} --check-level ${WORK}/random1.kql --data ${WORK}/data
                OUTPUT_VARIABLE out RESULT_VARIABLE result)
if(NOT out MATCHES "platforms reachable")
  message(FATAL_ERROR "no summary from --check-level (${result}):\n${out}")
endif()
# The shipped levels have no platform that nobody can get to, either.
foreach(level demo easy tower)
  execute_process(COMMAND ${KROMBIT} --check-level ${level}.kql --data ${WORK}/data
                  OUTPUT_VARIABLE out RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${level}.kql cannot be climbed on foot (${result}):\n${out}")
  endif()
  if(NOT out MATCHES "([0-9]+) of ([0-9]+) platforms reachable" OR NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2)
    message(FATAL_ERROR "${level}.kql has platforms out of reach:\n${out}")
  endif()
endforeach()
