# Players who do nothing at all on the default level are still alive after
# 30 seconds: their start bubbles burst over platforms, and nothing in the
# first zone pushes them into the flood.
#   cmake -DKROMBIT=... -DDATA=... -DWORK=... -DSEED=... -P idle_players_survive.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The archives are built afresh from the loose files, as on a first start:
# archives left in the data folder by an earlier run may be older.
file(COPY ${DATA}/ DESTINATION ${WORK}/data PATTERN "*.dat" EXCLUDE PATTERN "screen*.bmp" EXCLUDE)
# 1900 frames of 16 ms: a little over 30 seconds of play.
execute_process(
  COMMAND ${KROMBIT} --headless --frames 1900 --seed ${SEED} --dump-state ${WORK}/state.txt
          --data ${WORK}/data --play demo.kql
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the headless run ended with ${result}")
endif()
file(STRINGS ${WORK}/state.txt players REGEX "^player ")
list(LENGTH players count)
if(count EQUAL 0)
  message(FATAL_ERROR "no player in the dumped state")
endif()
foreach(player IN LISTS players)
  if(NOT player MATCHES " deaths 0 " OR NOT player MATCHES " dead 0 ")
    message(FATAL_ERROR "an idle player drowned with seed ${SEED}:\n${player}")
  endif()
endforeach()
message(STATUS "seed ${SEED}: ${count} idle players alive after 30 seconds")
