# Seeded headless runs must leave the stored world and show the stored last
# frame: what the player sees and hears stays as it was through any change
# that is not meant to alter play.
#   cmake -DKROMBIT=... -DDATA=... -DWORK=... -DSCRIPT=... -DEXPECTED=... -P expected_runs.cmake
# With KQ_UPDATE_EXPECTED=1 in the environment the runs write the stored
# expectations instead of comparing with them:
#   KQ_UPDATE_EXPECTED=1 ctest --test-dir build -R HeadlessRunsMatchExpectations
set(runs "demo.kql 7" "easy.kql 99" "tower.kql 7")
set(frames 900)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The archives are built afresh from the loose files, as on a first start:
# archives left in the data folder by an earlier run may be older.
file(COPY ${DATA}/ DESTINATION ${WORK}/data PATTERN "*.dat" EXCLUDE PATTERN "screen*.bmp" EXCLUDE)
set(failures "")
foreach(run IN LISTS runs)
  separate_arguments(run)
  list(GET run 0 level)
  list(GET run 1 seed)
  get_filename_component(name ${level} NAME_WE)
  set(name ${name}-${seed})
  execute_process(
    COMMAND ${KROMBIT} --headless --frames ${frames} --seed ${seed} --input ${SCRIPT}
            --dump-state ${WORK}/${name}.state.txt --screenshot ${WORK}/${name}.bmp
            --data ${WORK}/data --play ${level}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "headless run ${name} ended with ${result}")
  endif()
  file(MD5 ${WORK}/${name}.bmp frame)
  if("$ENV{KQ_UPDATE_EXPECTED}" STREQUAL "1")
    file(COPY_FILE ${WORK}/${name}.state.txt ${EXPECTED}/${name}.state.txt)
    file(WRITE ${EXPECTED}/${name}.bmp.md5 "${frame}\n")
    message(STATUS "stored ${name}")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files --ignore-eol ${WORK}/${name}.state.txt
                          ${EXPECTED}/${name}.state.txt RESULT_VARIABLE differ)
  if(differ)
    list(APPEND failures "${name}: the world differs from ${EXPECTED}/${name}.state.txt (now in ${WORK})")
  endif()
  file(STRINGS ${EXPECTED}/${name}.bmp.md5 expected LIMIT_COUNT 1)
  if(NOT frame STREQUAL expected)
    list(APPEND failures "${name}: the last frame differs (${WORK}/${name}.bmp, MD5 ${frame}, stored ${expected})")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
