# What the source checkers' tests share: a checker (CHECKER) is run on small
# trees planted for the purpose, each of which it must pass or refuse, and
# then on the repository (SOURCE_DIR), which it must pass. Included by the
# tests; every mismatch is counted in `planted_failures` and the test ends
# with planted_trees_finish.
cmake_minimum_required(VERSION 3.25)

set(planted_failures 0)

# planted_tree_check(TREE ALLOWED WHAT [checker arguments...]): the checker on
# TREE must pass (ALLOWED = YES) or refuse (NO) it; WHAT names the case.
function(planted_tree_check tree allowed what)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} ${ARGN} -P ${CHECKER}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(allowed STREQUAL "YES" AND NOT result EQUAL 0)
    message(SEND_ERROR "${what} was refused")
  elseif(allowed STREQUAL "NO" AND result EQUAL 0)
    message(SEND_ERROR "${what} was let through")
  else()
    return()
  endif()
  math(EXPR failures "${planted_failures} + 1")
  set(planted_failures ${failures} PARENT_SCOPE)
endfunction()

# planted_trees_finish(WHAT): the repository must pass too; then the verdict.
function(planted_trees_finish what)
  set(failures ${planted_failures})
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -P ${CHECKER}
                  RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(SEND_ERROR "the repository fails the ${what} check:\n${errors}")
    math(EXPR failures "${failures} + 1")
  endif()
  if(failures GREATER 0)
    message(FATAL_ERROR "${failures} ${what} checks failed")
  endif()
endfunction()
