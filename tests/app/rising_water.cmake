# With Rising Water the flood climbs after players who do nothing at all:
# after a minute of play the view stands at least 12 pixels for every
# second past the first five above its start, and the idle players have
# drowned in the water that follows it; without it they are all alive.
#   cmake -DKROMBIT=... -DDATA=... -DWORK=... -P rising_water.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${DATA}/ DESTINATION ${WORK}/data PATTERN "*.dat" EXCLUDE PATTERN "screen*.bmp" EXCLUDE)
foreach(rising 0 1)
  file(WRITE ${WORK}/rising${rising}.ini "[Settings]\nRising Water=${rising}\n")
  # 3780 frames of 16 ms: sixty seconds of play at 63 ticks a second.
  execute_process(
    COMMAND ${KROMBIT} --headless --frames 3780 --seed 5 --settings ${WORK}/rising${rising}.ini
            --dump-state ${WORK}/state${rising}.txt --data ${WORK}/data --play easy.kql
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the headless run ended with ${result}")
  endif()
  file(STRINGS ${WORK}/state${rising}.txt camera REGEX "^camera ")
  string(REGEX MATCH "^camera ([0-9]+)" _ "${camera}")
  set(scroll ${CMAKE_MATCH_1})
  file(STRINGS ${WORK}/state${rising}.txt drowned REGEX "^player .* deaths [1-9]")
  if(rising)
    if(scroll LESS 660)
      message(FATAL_ERROR "after a minute of Rising Water the view stands at ${scroll}")
    endif()
    if(NOT drowned)
      message(FATAL_ERROR "after a minute of Rising Water every idle player is still dry")
    endif()
  elseif(drowned)
    message(FATAL_ERROR "without Rising Water an idle player drowned:\n${drowned}")
  endif()
  message(STATUS "Rising Water=${rising}: the view stands at ${scroll} after a minute")
endforeach()
