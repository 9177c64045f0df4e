# Run by gloam_test_suites once a test program is linked: lists the program's tests and writes
# one ctest entry per test suite, which runs that suite's tests in one process.
# -D PROGRAM=<test program> NAME=<entries' prefix> OUT=<ctest file written>
#    TIMEOUT=<seconds an entry may take> COST=<ctest COST>
#    EACH_TEST=<ON: one entry per test instead, <NAME>.<suite>.<test>>
#    EACH_TEST_OF=<suites, comma-separated, whose tests each get an entry so>
cmake_minimum_required(VERSION 3.25)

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

string(REPLACE "," ";" split_suites "${EACH_TEST_OF}")
foreach(suite IN LISTS split_suites)
  if(NOT suite IN_LIST suites)
    message(FATAL_ERROR "${PROGRAM} has no suite ${suite} to give its tests entries of their own")
  endif()
endforeach()

set(script "")
macro(add_entry name filter timeout)
  string(APPEND script
    "add_test([==[${NAME}.${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${NAME}.${name}]==] PROPERTIES TIMEOUT ${timeout} COST ${COST})\n")
endmacro()
foreach(suite IN LISTS suites)
  if(EACH_TEST OR suite IN_LIST split_suites)
    foreach(test IN LISTS tests_${suite})
      add_entry("${suite}.${test}" "${suite}.${test}" ${TIMEOUT})
    endforeach()
  else()
    add_entry("${suite}" "${suite}.*" ${TIMEOUT})
  endif()
endforeach()
file(WRITE "${OUT}" "${script}")
