# corvane_add_test(NAME name SOURCES ... LIBS ... [LABELS unit|integration|gui] [PREFIX text])
# One GoogleTest program per area; every test case becomes a CTest test, so CTest runs them in parallel.
function(corvane_add_test)
  cmake_parse_arguments(T "" "NAME;PREFIX" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main corvane_options)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # No session bus for tests: where none runs, Qt's accessibility bridge would have D-Bus start
  # one by forking, and that child can deadlock under the sanitizers.
  gtest_discover_tests(${T_NAME}
    TEST_PREFIX "${T_PREFIX}"
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "DBUS_SESSION_BUS_ADDRESS=disabled:"
    DISCOVERY_TIMEOUT 60)
endfunction()

# corvane_add_bench(NAME name SOURCES ... LIBS ...): a Google Benchmark program, run by the bench target.
function(corvane_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark corvane_options)
  set_property(GLOBAL APPEND PROPERTY CORVANE_BENCHES ${B_NAME})
endfunction()
