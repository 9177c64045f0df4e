# Shared build helpers: every subsystem folder is one static library named gloam_<folder>.

set(GLOAM_WARNINGS -Wall -Wextra -Werror)

# gloam_library(<folder> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# Takes every .cpp of the folder and its sub-folders.
function(gloam_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(gloam_${folder} STATIC ${sources})
  target_include_directories(gloam_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(gloam_${folder} PRIVATE ${GLOAM_WARNINGS})
  target_link_libraries(gloam_${folder} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()
