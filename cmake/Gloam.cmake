# Shared build helpers: every subsystem folder is one static library named gloam_<folder>.

set(GLOAM_WARNINGS -Wall -Wextra -Werror)

# The layers, lowest first. A folder includes and links only its own layer and those before it.
set(GLOAM_LAYERS platform core graphics effects interface sound game shell)

# gloam_layer_root(<folder> <out-var>): a folder in the build tree holding one link to src/<layer>
# for <folder> and each layer below it, and nothing else. With it as the only include folder,
# "core/ZanParser.h" is found as before, while an include of a higher layer is not found at all.
function(gloam_layer_root folder out)
  list(FIND GLOAM_LAYERS ${folder} rank)
  if(rank LESS 0)
    message(FATAL_ERROR "gloam: ${folder} is not a layer; add it to GLOAM_LAYERS in cmake/Gloam.cmake")
  endif()
  set(root ${PROJECT_BINARY_DIR}/layers/${folder})
  file(REMOVE_RECURSE ${root})  # removes the links, never what they point to
  file(MAKE_DIRECTORY ${root})
  list(SUBLIST GLOAM_LAYERS 0 ${rank} below)
  foreach(layer IN LISTS below folder)
    if(EXISTS ${PROJECT_SOURCE_DIR}/src/${layer})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# gloam_library(<folder> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# Takes every .cpp of the folder and its sub-folders. DEPS name the lower gloam_ libraries the
# folder's code uses; a gloam_ library of its own layer or a higher one is refused.
function(gloam_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  gloam_layer_root(${folder} root)
  list(FIND GLOAM_LAYERS ${folder} rank)
  foreach(dep IN LISTS ARG_DEPS ARG_PRIVATE_DEPS)
    if(dep MATCHES "^gloam_(.+)$")
      list(FIND GLOAM_LAYERS ${CMAKE_MATCH_1} depRank)
      if(depRank LESS 0 OR NOT depRank LESS rank)
        message(FATAL_ERROR "gloam: ${folder} may not link ${dep}, which is not a lower layer")
      endif()
    endif()
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(gloam_${folder} STATIC ${sources})
  target_include_directories(gloam_${folder} PUBLIC ${root})
  target_compile_options(gloam_${folder} PRIVATE ${GLOAM_WARNINGS})
  target_link_libraries(gloam_${folder} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# gloam_unity(<target>): the target's files compile in groups of eight, each group one
# translation unit, so the headers every file reads are parsed, and their inline code compiled,
# once a group instead of once a file (most of a test file's compile time). Used for the test
# and benchmark programs only: in a group, file-local names of different files meet, which in
# the program's own libraries could turn a call to another file's helper silently; in tests
# and benchmarks it is a compile error that names both files. A class of a test file's unnamed
# namespace is a base of that file's tests, which GCC flags when the file is included into the
# group (-Wsubobject-linkage; nothing is shared between translation units there), so that one
# warning is off for these targets.
function(gloam_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# gloam_test_suites(<program> [COST <n>] [TIMEOUT <s>] [EACH_TEST] [EACH_TEST_OF <suite>...]): one
# ctest entry per test suite of the program, named <program>.<suite>, from the program's own
# listing each time it is linked. A suite's tests share one process: one start-up of the program
# instead of one a test, which under the sanitizers is the larger part of a short test's time. A
# failure still names the test and its assertion in the entry's output. TIMEOUT (300 s by default)
# is what one entry may take, a few times what the program's slowest entry costs under the
# sanitizers on a slow machine, so that a hang fails in minutes. COST starts the longest entries
# first in a parallel run. EACH_TEST gives each test an entry of its own, <program>.<suite>.<test>;
# EACH_TEST_OF does so for the suites it names only: a suite whose tests are long would otherwise
# run them one after another in one entry while the other cores wait.
set(GLOAM_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TestSuites.cmake)
function(gloam_test_suites program)
  cmake_parse_arguments(ARG "EACH_TEST" "COST;TIMEOUT" "EACH_TEST_OF" ${ARGN})
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  string(REPLACE ";" "," split_suites "${ARG_EACH_TEST_OF}")
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/${program}_suites.cmake)
  add_custom_command(TARGET ${program} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${program}> -D NAME=${program} -D OUT=${listing}
            -D TIMEOUT=${ARG_TIMEOUT} -D COST=${ARG_COST} -D EACH_TEST=${ARG_EACH_TEST}
            -D EACH_TEST_OF=${split_suites} -P ${GLOAM_TEST_SUITES_SCRIPT}
    VERBATIM)
  # Before the first build there is no listing yet: ctest then reports the program as not built.
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${program}_include.cmake)
  file(WRITE ${include}
    "if(EXISTS [==[${listing}]==])\n  include([==[${listing}]==])\n"
    "else()\n  add_test([==[${program}_NOT_BUILT]==] [==[${program}_NOT_BUILT]==])\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
