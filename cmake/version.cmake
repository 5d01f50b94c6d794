# The program's version: the project version of the top CMakeLists.txt, the
# one place it is written, plus a suffix for builds between releases. Sets
# TW_VERSION (e.g. "1.2.0" or "1.2.0-dev.3f2a9c1d") and writes
# <build>/generated/res/tw_version.h, which the resources (VERSIONINFO, the
# About box) and the package name all read, so they cannot disagree.
#
# The suffix, unless TW_VERSION_SUFFIX is given on the command line:
#   ""                  HEAD carries the release tag v<project version>, or
#                       there is no git (a source archive builds the same
#                       way every time)
#   "-dev.<commit>"     any other commit
#   "-dev.<commit>.dirty"  with changes not yet committed
# It is worked out when CMake configures, like the rest of the build's setup.

set(TW_VERSION_SUFFIX "" CACHE STRING "Appended to the version; empty: worked out from git")
set(tw_suffix "${TW_VERSION_SUFFIX}")
if(tw_suffix STREQUAL "")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} rev-parse --short=8 HEAD
                    OUTPUT_VARIABLE tw_commit OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE tw_no_commit ERROR_QUIET)
    if(tw_no_commit EQUAL 0)
      execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} describe --tags --exact-match
                              --match v${PROJECT_VERSION} HEAD
                      RESULT_VARIABLE tw_not_tagged OUTPUT_QUIET ERROR_QUIET)
      execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} status --porcelain --untracked-files=no
                      OUTPUT_VARIABLE tw_changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(NOT tw_not_tagged EQUAL 0)
        set(tw_suffix "-dev.${tw_commit}")
      endif()
      if(NOT tw_changes STREQUAL "")
        if(tw_suffix STREQUAL "")
          set(tw_suffix "-dev.${tw_commit}")
        endif()
        string(APPEND tw_suffix ".dirty")
      endif()
    endif()
  endif()
endif()
set(TW_VERSION "${PROJECT_VERSION}${tw_suffix}")
message(STATUS "Tarnwick version ${TW_VERSION}")

configure_file(${CMAKE_SOURCE_DIR}/res/tw_version.h.in ${CMAKE_BINARY_DIR}/generated/res/tw_version.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)
