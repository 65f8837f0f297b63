# Headless runs that pull a joystick out and plug it in again: its player
# drops to the platform below and stands there (the same player at frames
# 225 and 249) and moves again once it is back.
#   cmake -DKROMBIT=... -DDATA=... -DWORK=... -DSETTINGS=... -DSCRIPT=... -P plugging_run.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${DATA}/ DESTINATION ${WORK}/data)
foreach(frames 190 225 249 270)
  execute_process(
    COMMAND ${KROMBIT} --headless --frames ${frames} --seed 3 --settings ${SETTINGS} --input ${SCRIPT}
            --dump-state ${WORK}/state${frames}.txt --data ${WORK}/data --play demo.kql
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "headless run of ${frames} frames ended with ${result}")
  endif()
  file(STRINGS ${WORK}/state${frames}.txt player REGEX "^player 1 ")
  set(player${frames} "${player}")
endforeach()
if(NOT player225 STREQUAL player249)
  message(FATAL_ERROR "the player moved without its joystick:\n${player225}\n${player249}")
endif()
if(player190 STREQUAL player225 OR player249 STREQUAL player270)
  message(FATAL_ERROR "the player did not move with its joystick:\n${player190}\n${player225}\n${player270}")
endif()
