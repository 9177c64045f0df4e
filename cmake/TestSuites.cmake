# Run by gloam_test_suites once a test program is linked: lists the program's tests and writes
# one ctest entry per test suite, which runs that suite's tests in one process.
# -D PROGRAM=<test program> NAME=<entries' prefix> OUT=<ctest file written>
#    TIMEOUT=<seconds a test may take; a suite gets that for each of its tests> COST=<ctest COST>
#    EACH_TEST=<ON: one entry per test instead, <NAME>.<suite>.<test>>
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# The listing: "<suite>." at a line's start (a typed or parameterised suite adds a comment after
# it), then the suite's tests, each on a line of its own indented by two spaces.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(tests_${suite} "")
  elseif(line MATCHES "^  ([^ #]+)" AND DEFINED suite)
    list(APPEND tests_${suite} "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${PROGRAM} lists no test")
endif()

set(script "")
macro(add_entry name filter timeout)
  string(APPEND script
    "add_test([==[${NAME}.${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${NAME}.${name}]==] PROPERTIES TIMEOUT ${timeout} COST ${COST})\n")
endmacro()
foreach(suite IN LISTS suites)
  if(EACH_TEST)
    foreach(test IN LISTS tests_${suite})
      add_entry("${suite}.${test}" "${suite}.${test}" ${TIMEOUT})
    endforeach()
  else()
    list(LENGTH tests_${suite} count)
    math(EXPR timeout "${TIMEOUT} * (${count} + 1)")
    add_entry("${suite}" "${suite}.*" ${timeout})
  endif()
endforeach()
file(WRITE "${OUT}" "${script}")
