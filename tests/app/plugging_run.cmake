# Headless runs that pull a joystick out and plug it in again: its player
# moves while the joystick is there, stops going sideways in the frame it
# is pulled out (the same x and no sideways speed at frames 205 and 249,
# whatever it falls) and moves again once it is back. The longest run is
# recorded, and its replay, in which the plugging is only the record's,
# leaves the same world.
#   cmake -DKROMBIT=... -DDATA=... -DWORK=... -DSETTINGS=... -DSCRIPT=... -P plugging_run.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${DATA}/ DESTINATION ${WORK}/data)
foreach(frames 190 205 249 270)
  execute_process(
    COMMAND ${KROMBIT} --headless --frames ${frames} --seed 3 --settings ${SETTINGS} --input ${SCRIPT}
            --record ${WORK}/plugging${frames}.kqr --dump-state ${WORK}/state${frames}.txt --data ${WORK}/data
            --play demo.kql
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "headless run of ${frames} frames ended with ${result}")
  endif()
  file(STRINGS ${WORK}/state${frames}.txt player REGEX "^player 1 ")
  if(NOT player MATCHES "x (-?[0-9]+) y -?[0-9]+ speed (-?[0-9]+) ")
    message(FATAL_ERROR "no player in the state of ${frames} frames: ${player}")
  endif()
  set(x${frames} ${CMAKE_MATCH_1})
  set(speed${frames} ${CMAKE_MATCH_2})
endforeach()
if(NOT x205 EQUAL x249 OR NOT speed205 EQUAL 0 OR NOT speed249 EQUAL 0)
  message(FATAL_ERROR "the player moved sideways without its joystick: x ${x205} to ${x249}, speeds ${speed205} and ${speed249}")
endif()
if(x190 EQUAL x205 OR x249 EQUAL x270)
  message(FATAL_ERROR "the player did not move with its joystick: x ${x190}, ${x205}, ${x249}, ${x270}")
endif()

execute_process(COMMAND ${KROMBIT} --verify-replay ${WORK}/plugging270.kqr --data ${WORK}/data
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "identical")
  message(FATAL_ERROR "the replay of the plugging is not identical (${result}):\n${out}${err}")
endif()
execute_process(COMMAND ${KROMBIT} --headless --frames 400 --replay ${WORK}/plugging270.kqr
                        --dump-state ${WORK}/replayed.txt --data ${WORK}/data
                RESULT_VARIABLE result)
file(READ ${WORK}/state270.txt played)
file(READ ${WORK}/replayed.txt replayed)
if(NOT result EQUAL 0 OR NOT played STREQUAL replayed)
  message(FATAL_ERROR "the replay of the plugging left another world (${result}):\n${played}\n---\n${replayed}")
endif()
