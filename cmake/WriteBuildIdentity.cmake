# Writes the packed build texts that the game reads through engine::Resources:
#   config.json.android  the version record, from VERSION
#   buildversion         the build number: env GAME_BUILD_NUMBER, else the commit count
#   gitlasthash          the short hash of HEAD
#   revision             "Last Changed Rev: <commit count>" and "Last Changed Date: <commit time, UTC> +0000"
# Runs at every build so the texts follow the checkout. Without git (or
# outside a repository) the fallbacks are build number "0", hash "nogit" and
# a revision text without a date. A file is rewritten only when its text changes.
#
#   cmake -DSOURCE_DIR=<repo> -DOUT_DIR=<folder> -P WriteBuildIdentity.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT OUT_DIR)
  message(FATAL_ERROR "WriteBuildIdentity.cmake needs SOURCE_DIR and OUT_DIR")
endif()
file(MAKE_DIRECTORY "${OUT_DIR}")

function(write_if_changed name text)
  set(path "${OUT_DIR}/${name}")
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${text}")
endfunction()

function(git_output var)
  set(${var} "" PARENT_SCOPE)
  if(NOT GIT_EXECUTABLE)
    return()
  endif()
  execute_process(COMMAND "${GIT_EXECUTABLE}" ${ARGN}
                  WORKING_DIRECTORY "${SOURCE_DIR}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_QUIET
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(rc EQUAL 0)
    set(${var} "${out}" PARENT_SCOPE)
  endif()
endfunction()

# --- version record. The game checks the version itself (and keeps its
# defaults when it is malformed); here it is only carried over, JSON-escaped.
if(EXISTS "${SOURCE_DIR}/VERSION")
  file(STRINGS "${SOURCE_DIR}/VERSION" version LIMIT_COUNT 1)
  string(STRIP "${version}" version)
  string(REPLACE "\\" "\\\\" version "${version}")
  string(REPLACE "\"" "\\\"" version "${version}")
  write_if_changed("config.json.android" "{\"AppVersion\": \"${version}\"}\n")
else()
  # No version: the game runs with its default one.
  file(REMOVE "${OUT_DIR}/config.json.android")
endif()

# --- git state
if(NOT GIT_EXECUTABLE)
  find_program(GIT_EXECUTABLE git)
endif()
git_output(hash rev-parse --short=12 HEAD)
git_output(count rev-list --count HEAD)
git_output(stamp log -1 --format=%ct HEAD)
if(NOT hash MATCHES "^[0-9a-f]+$")
  set(hash "nogit")
endif()
if(NOT count MATCHES "^[0-9]+$")
  set(count "0")
endif()

set(build "$ENV{GAME_BUILD_NUMBER}")
if(NOT build MATCHES "^[0-9]+$")
  set(build "${count}")
endif()
write_if_changed("buildversion" "${build}\n")
write_if_changed("gitlasthash" "${hash}\n")

set(revision "Last Changed Rev: ${count}\n")
if(stamp MATCHES "^[0-9]+$")
  # string(TIMESTAMP) reads SOURCE_DATE_EPOCH in place of the current time.
  set(ENV{SOURCE_DATE_EPOCH} "${stamp}")
  string(TIMESTAMP date "%Y-%m-%d %H:%M:%S" UTC)
  string(APPEND revision "Last Changed Date: ${date} +0000 (UTC)\n")
endif()
write_if_changed("revision" "${revision}")
