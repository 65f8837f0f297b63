# Two headless runs with the same seed, level, input and frame count must
# leave the same world behind, bit for bit.
#   cmake -DKROMBIT=... -DDATA=... -DWORK=... -DSCRIPT=... -P reproducible_run.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The archives are built afresh from the loose files, as on a first start:
# archives left in the data folder by an earlier run may be older.
file(COPY ${DATA}/ DESTINATION ${WORK}/data PATTERN "*.dat" EXCLUDE PATTERN "screen*.bmp" EXCLUDE)
foreach(run 1 2)
  execute_process(
    COMMAND ${KROMBIT} --headless --frames 400 --seed 1234 --input ${SCRIPT}
            --dump-state ${WORK}/state${run}.txt --screenshot ${WORK}/frame${run}.bmp
            --data ${WORK}/data --play demo.kql
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "headless run ${run} ended with ${result}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/state1.txt ${WORK}/state2.txt RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the two runs left different worlds")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/frame1.bmp ${WORK}/frame2.bmp RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the two runs showed different last frames")
endif()
file(READ ${WORK}/state1.txt state)
if(NOT state MATCHES "player 1 ")
  message(FATAL_ERROR "no player in the dumped state:\n${state}")
endif()
