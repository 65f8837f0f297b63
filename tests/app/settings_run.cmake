# A headless run with a settings file: all eight participants play, the
# named ones under their names, and the file is left as it was.
#   cmake -DKROMBIT=... -DDATA=... -DWORK=... -DSETTINGS=... -P settings_run.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${DATA}/ DESTINATION ${WORK}/data)
file(COPY ${SETTINGS} DESTINATION ${WORK})
get_filename_component(name ${SETTINGS} NAME)
file(READ ${WORK}/${name} before)
execute_process(
  COMMAND ${KROMBIT} --headless --frames 120 --seed 7 --settings ${WORK}/${name}
          --dump-state ${WORK}/state.txt --data ${WORK}/data --play demo.kql
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "headless run ended with ${result}")
endif()
file(READ ${WORK}/state.txt state)
foreach(player "player 1 Tavik:" "player 6 Wren:" "player 8 Carum:")
  string(FIND "${state}" "${player}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no \"${player}\" in the dumped state:\n${state}")
  endif()
endforeach()
file(READ ${WORK}/${name} after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the settings file was written")
endif()
