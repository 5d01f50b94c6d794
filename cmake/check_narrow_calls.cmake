# The Win32 boundary is wide: a call that carries text or a path uses its W
# form (through platform/win32/wide_text.h), since the A forms read and write
# the system's ANSI code page, which cannot hold every character of a user's
# folder, a look's name or a window title. This check finds calls of A forms
# in the product's sources and fails on any that is not known debt. Run by
# the build before any layer library is compiled, like the layer check:
#
#   cmake -DSOURCE_DIR=<repository> [-DSTAMP=<file written on success>]
#         [-DBASELINE=<file>] -P check_narrow_calls.cmake
#
# A call is a name in the Win32 style ending in "A" before "(" (MessageBoxA(,
# ::DrawTextA(, MAKEINTRESOURCEA(). Names that never carry text are left
# alone (below). The baseline (default cmake/narrow_calls_baseline.txt) lists
# the narrow calls still waiting for their W form, as lines
# "<file> <function> <count>"; a file may hold at most that many of them, so
# a new call fails the build while the old ones are converted file by file.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_narrow_calls.cmake: SOURCE_DIR is not set")
endif()
if(NOT BASELINE)
  set(BASELINE "${SOURCE_DIR}/cmake/narrow_calls_baseline.txt")
endif()

# A forms whose arguments hold no text: numbers, handles and pointers only.
set(tw_textless_narrow GetWindowLongPtrA SetWindowLongPtrA GetWindowLongA SetWindowLongA PostMessageA
    MapVirtualKeyA GetClassLongPtrA SetClassLongPtrA)
set(tw_product_folders base platform screen engine ui app)

set(allowed_keys "")
if(EXISTS "${BASELINE}")
  file(STRINGS "${BASELINE}" baseline_lines REGEX "^[^#]")
  foreach(line IN LISTS baseline_lines)
    string(REGEX MATCH "^([^ ]+) ([A-Za-z0-9_]+) ([0-9]+)$" matched "${line}")
    if(NOT matched)
      message(FATAL_ERROR "check_narrow_calls.cmake: bad baseline line \"${line}\"")
    endif()
    set("allowed_${CMAKE_MATCH_1}+${CMAKE_MATCH_2}" "${CMAKE_MATCH_3}")
  endforeach()
endif()

set(tw_violations "")
foreach(folder IN LISTS tw_product_folders)
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "[A-Z][A-Za-z0-9]*A[ \t]*\\(")
    set(counted "")
    foreach(line IN LISTS lines)
      # Comments say what they like.
      string(REGEX REPLACE "//.*$" "" code "${line}")
      string(REGEX MATCHALL "(^|[^A-Za-z0-9_.>])(::)?([A-Z][A-Za-z0-9]*[a-z0-9]A|MAKEINTRESOURCEA)[ \t]*\\(" calls "${code}")
      foreach(call IN LISTS calls)
        string(REGEX MATCH "([A-Z][A-Za-z0-9]*A)[ \t]*\\($" name "${call}")
        set(name "${CMAKE_MATCH_1}")
        if(name IN_LIST tw_textless_narrow)
          continue()
        endif()
        list(APPEND counted "${name}")
      endforeach()
    endforeach()
    if(NOT counted)
      continue()
    endif()
    list(REMOVE_DUPLICATES counted)
    foreach(name IN LISTS counted)
      set(n 0)
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "//.*$" "" code "${line}")
        string(REGEX MATCHALL "(^|[^A-Za-z0-9_.>])(::)?${name}[ \t]*\\(" hits "${code}")
        list(LENGTH hits h)
        math(EXPR n "${n} + ${h}")
      endforeach()
      set(limit 0)
      if(DEFINED "allowed_${file}+${name}")
        set(limit "${allowed_${file}+${name}}")
      endif()
      if(n GREATER limit)
        string(APPEND tw_violations "  ${file}: ${name} called ${n} times (${limit} known); use the W form\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(tw_violations)
  message(FATAL_ERROR "Narrow (ANSI) Win32 calls carrying text:\n${tw_violations}")
endif()
if(STAMP)
  file(WRITE "${STAMP}" "ok\n")
endif()
