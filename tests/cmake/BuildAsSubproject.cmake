# Configures the game inside another CMake project (add_subdirectory) and
# checks that the engine still looks for its packed files in the game's own
# folders, not in the outer project's.
#   cmake -DSOURCE_DIR=<game source> -DWORK_DIR=<scratch folder> -P BuildAsSubproject.cmake
if(NOT SOURCE_DIR OR NOT WORK_DIR)
  message(FATAL_ERROR "SOURCE_DIR and WORK_DIR are required")
endif()

set(outer ${WORK_DIR}/outer)
set(build ${WORK_DIR}/build)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${outer})
file(WRITE ${outer}/CMakeLists.txt
     "cmake_minimum_required(VERSION 3.25)\n"
     "project(outer LANGUAGES CXX)\n"
     "add_subdirectory(\"${SOURCE_DIR}\" game)\n")

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${outer} -B ${build} -G Ninja -DGAME_TESTS=OFF -DGAME_BENCH=OFF
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring the outer project failed:\n${out}\n${err}")
endif()

file(READ ${build}/build.ninja ninja)
foreach(expected IN ITEMS "GAME_DEFAULT_ASSETS_DIR=\\\"${SOURCE_DIR}/assets\\\""
                          "GAME_GENERATED_ASSETS_DIR=\\\"${build}/game/generated/assets\\\"")
  string(FIND "${ninja}" "${expected}" at)
  if(at EQUAL -1)
    string(REGEX MATCH "GAME_DEFAULT_ASSETS_DIR=[^ ]*" got "${ninja}")
    string(REGEX MATCH "GAME_GENERATED_ASSETS_DIR=[^ ]*" got2 "${ninja}")
    message(FATAL_ERROR "expected ${expected}\nthe engine is built with ${got} ${got2}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "the engine finds its assets in the game's own folders")
