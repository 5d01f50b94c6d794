# Runs the artwork generator into a scratch folder and compares every file
# with the committed one: same set of files, same bytes. The artwork, its
# resource-script fragment and the header of its numbers that the program
# includes all come from the generator's catalogue.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${GENERATOR}" "${WORK_DIR}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tw_artwork failed (${rc})")
endif()

file(GLOB generated RELATIVE "${WORK_DIR}" "${WORK_DIR}/artwork/*" "${WORK_DIR}/artwork.rc" "${WORK_DIR}/artwork_ids.h")
file(GLOB committed RELATIVE "${RES_DIR}" "${RES_DIR}/artwork/*" "${RES_DIR}/artwork.rc" "${RES_DIR}/artwork_ids.h")
list(SORT generated)
list(SORT committed)
if(NOT generated STREQUAL committed)
  message(FATAL_ERROR "artwork files differ\n generated: ${generated}\n committed: ${committed}")
endif()
list(LENGTH generated count)
if(count LESS 40)
  message(FATAL_ERROR "only ${count} artwork files")
endif()
foreach(name IN LISTS generated)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK_DIR}/${name}" "${RES_DIR}/${name}"
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "${name} is not what tw_artwork writes; run tw_artwork res")
  endif()
endforeach()
message(STATUS "${count} artwork files reproduced")
