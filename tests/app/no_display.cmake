# Started without any display, the program says so in one line and ends
# with 1 instead of aborting.
#   cmake -DKROMBIT=... -DDATA=... -P no_display.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=WAYLAND_SOCKET
          --unset=XDG_SESSION_TYPE --unset=QT_QPA_PLATFORM
          ${KROMBIT} --data ${DATA} --play demo.kql
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "ended with ${result} instead of 1:\n${err}")
endif()
if(NOT err STREQUAL "krombit: no display was found; --headless runs without one\n" OR NOT out STREQUAL "")
  message(FATAL_ERROR "not the one line:\n${out}${err}")
endif()
