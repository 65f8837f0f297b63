# kq_library(NAME DIR [DEPS ...])
# One static library per game folder, made of every .cpp file in it, so that
# adding a source file needs no edit here. A folder without sources yet gives
# an interface library, which keeps the dependency graph valid.
function(kq_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
    # The game's folders call each other both ways (the frame loop draws the
    # world, the world reads the camera), so the linker must see the group
    # of libraries more than once.
    set_target_properties(${name} PROPERTIES LINK_INTERFACE_MULTIPLICITY 4)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# The time limit of every test, in seconds, unless a test sets its own.
set(KQ_TEST_TIMEOUT 30)

# kq_test_folder(DIR LIBS ...): one test program per folder of tests/, made of
# every .cpp file in it and registered test by test with CTest.
function(kq_test_folder dir)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  set(target test_${dir})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} kq_testsupport GTest::gtest GTest::gtest_main GTest::gmock)
  # A test that loops for ever must not hold the test command for ever.
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${KQ_TEST_TIMEOUT})
endfunction()
