# The layers' include rules, checked on the sources: a file may include
# headers of its own layer and of the layers below it, never of a layer above
# (and only a win32/ folder may include another win32/ folder). Run by the
# build before any layer library is compiled, so a wrong include fails the
# build:
#
#   cmake -DSOURCE_DIR=<repository> [-DSTAMP=<file written on success>] -P check_layers.cmake
#
# Layers, lowest first: base, platform (the ports; platform/sim and
# platform/win32 implement them), screen, engine, ui (ui/win32 on Windows),
# app (app/win32: the program). The engine decides on the state string and
# the board alone: of screen/ it may name only the state positions and the
# action codes, and nothing of platform/ or res/. Above screen/, the screen
# reader is GameScreen and its Reading: the parts behind it (window finder,
# area locator, board reader, counter reader) are screen/'s own. res/ holds
# the resources and their ids (numbers only, generated with the artwork), which the layers from screen up
# may name; tools/, fuzz/ and tests/ sit on top, and no product folder may
# include them. fuzz/ takes shared test code only from tests/support/.
#
# Within screen/, the capture (screen/capture.h, .cpp) is the platform edge
# of the analysis: the only file that includes the bitmap port. Every other
# analysis file works on pictures and views of them.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers.cmake: SOURCE_DIR is not set")
endif()

# Folder of the including file | folders it may include | folders it may not
# (more specific folders first: the first rule whose folder matches applies).
set(tw_layer_rules
  "platform/sim/|base/ platform/|platform/win32/"
  "platform/win32/|base/ platform/|platform/sim/"
  "platform/|base/ platform/|platform/sim/ platform/win32/"
  "base/|base/|"
  "screen/capture|base/ platform/ res/ screen/|platform/sim/ platform/win32/"
  "screen/|base/ platform/ res/ screen/|platform/sim/ platform/win32/ platform/bitmap_port.h"
  "engine/|base/ screen/state_positions.h screen/state_string.h screen/actions.h engine/|"
  "ui/win32/|base/ platform/ res/ screen/ engine/ ui/|platform/sim/ screen/area_locator.h screen/window_finder.h screen/board_reader.h screen/counter_reader.h"
  "ui/|base/ platform/ res/ screen/ engine/ ui/|platform/sim/ platform/win32/ ui/win32/ screen/area_locator.h screen/window_finder.h screen/board_reader.h screen/counter_reader.h"
  "app/win32/|base/ platform/ res/ screen/ engine/ ui/ app/|platform/sim/ screen/area_locator.h screen/window_finder.h screen/board_reader.h screen/counter_reader.h"
  "app/|base/ platform/ res/ screen/ engine/ ui/ app/|platform/sim/ platform/win32/ ui/win32/ app/win32/ screen/area_locator.h screen/window_finder.h screen/board_reader.h screen/counter_reader.h"
  "res/|res/|"
  "tools/|base/ platform/ screen/ engine/ ui/ app/ res/ tools/|"
  "fuzz/|base/ platform/ screen/ engine/ ui/ app/ res/ tools/ fuzz/ tests/support/|"
)
# Includes that name one of these folders are the project's own.
set(tw_project_folders base platform screen engine ui app res tools fuzz tests)

set(tw_violations "")
foreach(rule IN LISTS tw_layer_rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed)
  list(GET parts 2 forbidden)
  separate_arguments(allowed)
  separate_arguments(forbidden)

  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}*.h" "${SOURCE_DIR}/${folder}*.cpp")
  foreach(file IN LISTS files)
    # A file belongs to the first (most specific) rule that matches it.
    set(owner "")
    foreach(other IN LISTS tw_layer_rules)
      string(REPLACE "|" ";" otherParts "${other}")
      list(GET otherParts 0 otherFolder)
      string(FIND "${file}" "${otherFolder}" at)
      if(at EQUAL 0)
        set(owner "${otherFolder}")
        break()
      endif()
    endforeach()
    if(NOT owner STREQUAL folder)
      continue()
    endif()

    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
      string(REGEX MATCH "^[^/]+" top "${included}")
      if(NOT top OR NOT top IN_LIST tw_project_folders OR included STREQUAL top)
        continue()
      endif()
      set(ok FALSE)
      foreach(prefix IN LISTS allowed)
        string(FIND "${included}" "${prefix}" at)
        if(at EQUAL 0)
          set(ok TRUE)
        endif()
      endforeach()
      foreach(prefix IN LISTS forbidden)
        string(FIND "${included}" "${prefix}" at)
        if(at EQUAL 0)
          set(ok FALSE)
        endif()
      endforeach()
      if(NOT ok)
        string(REPLACE ";" " " allowedText "${allowed}")
        string(REPLACE ";" " " forbiddenText "${forbidden}")
        if(forbiddenText)
          set(allowedText "${allowedText}, not ${forbiddenText}")
        endif()
        string(APPEND tw_violations "  ${file}: #include \"${included}\" (${folder} may include ${allowedText})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(tw_violations)
  message(FATAL_ERROR "Includes that break the layers:\n${tw_violations}")
endif()
if(STAMP)
  file(WRITE "${STAMP}" "layers checked\n")
endif()
