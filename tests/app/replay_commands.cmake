# The program's replays from the command line: a headless game recorded with
# --record is checked identical by --verify-replay and watched headless by
# --replay into the same world; a replay on other data, a damaged one and a
# cut-off one each say so in one line and end with 1.
#   cmake -DKROMBIT=... -DDATA=... -DWORK=... -DSCRIPT=... -P replay_commands.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${DATA}/ DESTINATION ${WORK}/data PATTERN "*.dat" EXCLUDE PATTERN "screen*.bmp" EXCLUDE)

function(run expected_code)
  execute_process(COMMAND ${KROMBIT} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL expected_code)
    message(FATAL_ERROR "krombit ${ARGN} ended with ${code}, not ${expected_code}:\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()
function(expect text in)
  string(FIND "${in}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no \"${text}\" in:\n${in}")
  endif()
endfunction()

run(0 --headless --frames 700 --seed 11 --input ${SCRIPT} --record ${WORK}/game.kqr
    --dump-state ${WORK}/played.txt --data ${WORK}/data --play demo.kql)
if(NOT EXISTS ${WORK}/game.kqr OR EXISTS ${WORK}/game.kqr.part)
  message(FATAL_ERROR "the replay was not written whole under its name")
endif()
run(0 --verify-replay ${WORK}/game.kqr --data ${WORK}/data)
expect("identical" "${out}")
# Watched to its end: the frames run out after the game's own Escape.
run(0 --headless --frames 2000 --replay ${WORK}/game.kqr --dump-state ${WORK}/replayed.txt --data ${WORK}/data)
file(READ ${WORK}/played.txt played)
file(READ ${WORK}/replayed.txt replayed)
if(NOT played STREQUAL replayed)
  message(FATAL_ERROR "the replay left another world:\n${played}\n---\n${replayed}")
endif()

# Other data: the definitions changed by one comment.
file(COPY ${WORK}/data/ DESTINATION ${WORK}/other)
file(APPEND ${WORK}/other/WATER.KQS "# changed\n")
run(1 --verify-replay ${WORK}/game.kqr --data ${WORK}/other)
expect("${WORK}/game.kqr was recorded with version " "${err}")
expect(" on other data" "${err}")
run(1 --headless --replay ${WORK}/game.kqr --data ${WORK}/other)
expect("on other data" "${err}")

# Not a replay at all, and a replay cut off in its steps.
file(WRITE ${WORK}/note.kqr "not a replay\n")
run(1 --verify-replay ${WORK}/note.kqr --data ${WORK}/data)
expect("${WORK}/note.kqr: is not a replay" "${err}")
file(SIZE ${WORK}/game.kqr size)
math(EXPR cut "${size} - 300")
execute_process(COMMAND head -c ${cut} ${WORK}/game.kqr OUTPUT_FILE ${WORK}/cut.kqr)
run(1 --verify-replay ${WORK}/cut.kqr --data ${WORK}/data)
expect("${WORK}/cut.kqr: identical up to step " "${out}")
expect("where it is cut off" "${out}")
run(0 --headless --frames 2000 --replay ${WORK}/cut.kqr --data ${WORK}/data)
expect("${WORK}/cut.kqr ends at " "${err}")
expect("the rest of the game was not recorded." "${err}")
