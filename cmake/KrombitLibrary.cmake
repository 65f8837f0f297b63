# kq_library(NAME DIR [DEPS ...])
# One static library per game folder, made of every .cpp file in it, so that
# adding a source file needs no edit here. DEPS are the libraries of the
# floors below that the folder calls; no folder calls one above it. A folder without sources yet gives
# an interface library, which keeps the dependency graph valid.
function(kq_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# The time limit of every test, in seconds, unless a test sets its own.
set(KQ_TEST_TIMEOUT 30)

# kq_test_folder(DIR FLOOR LIBS ...): one test program per folder of tests/,
# made of every .cpp file in it and registered test by test with CTest. The
# program tests the game's folder FLOOR (none for tests that keep no game
# state) and links LIBS: between its tests it puts back that floor's state
# and everything under it, and nothing above, so it needs nothing above.
function(kq_test_folder dir floor)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  set(target test_${dir})
  if(floor)
    string(SUBSTRING ${floor} 0 1 first)
    string(SUBSTRING ${floor} 1 -1 rest)
    string(TOUPPER ${first} first)
    set(reset_source ${CMAKE_CURRENT_BINARY_DIR}/${dir}_tested_floor.cpp)
    file(CONFIGURE OUTPUT ${reset_source} CONTENT
      "#include \"${floor}/${floor}_reset.h\"\n#include \"tests/support/game_test.h\"\n\nvoid ResetTestedFloor() { Reset${first}${rest}Floor(); }\n")
    list(APPEND sources ${reset_source})
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} kq_testsupport GTest::gtest GTest::gtest_main GTest::gmock)
  # A test that loops for ever must not hold the test command for ever.
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${KQ_TEST_TIMEOUT})
endfunction()
