# For each case: a tree with one source file holding one include, checked by
# the layer checker; the check must pass or fail as the case says. Then the
# repository itself must pass. Any mismatch fails the test.
cmake_minimum_required(VERSION 3.25)

# File that includes | header it includes | allowed?
set(cases
  "screen/reader.cpp|engine/engine.h|NO"
  "screen/reader.cpp|ui/settings.h|NO"
  "screen/reader.cpp|app/control_loop.h|NO"
  "screen/reader.cpp|platform/sim/sim_desktop.h|NO"
  "screen/reader.cpp|platform/window_port.h|YES"
  "screen/reader.cpp|platform/bitmap_port.h|NO"
  "screen/board_reader.h|platform/bitmap_port.h|NO"
  "screen/capture.cpp|platform/bitmap_port.h|YES"
  "screen/capture.h|platform/bitmap_port.h|YES"
  "screen/resources.h|res/artwork_ids.h|YES"
  "base/random.cpp|res/artwork_ids.h|NO"
  "engine/engine.cpp|ui/settings.h|NO"
  "engine/engine.cpp|app/text_slots.h|NO"
  "engine/engine.cpp|screen/reading.h|NO"
  "engine/engine.cpp|screen/capture.h|NO"
  "engine/engine.cpp|platform/window_port.h|NO"
  "engine/engine.cpp|screen/state_string.h|YES"
  "engine/engine.cpp|screen/state_positions.h|YES"
  "engine/engine.cpp|screen/actions.h|YES"
  "engine/engine.cpp|base/board.h|YES"
  "ui/hint_sink.h|app/control_loop.h|NO"
  "app/control_loop.cpp|screen/game_screen.h|YES"
  "app/control_loop.cpp|screen/area_locator.h|NO"
  "app/win32/base_template_dlg.cpp|screen/window_finder.h|NO"
  "ui/hint_view.cpp|screen/board_reader.h|NO"
  "ui/win32/what_it_sees_dlg.cpp|screen/counter_reader.h|NO"
  "ui/hint_view.cpp|ui/win32/pellix_display.h|NO"
  "ui/win32/pellix_display.cpp|ui/hint_view.h|YES"
  "ui/win32/dialog.cpp|tests/win32/check.h|NO"
  "base/random.cpp|platform/desktop.h|NO"
  "base/random.cpp|tests/support/test_ports.h|NO"
  "platform/mouse_input.cpp|screen/capture.h|NO"
  "platform/sim/sim_desktop.cpp|platform/win32/win32_desktop.h|NO"
  "app/control_loop.cpp|app/win32/tray_icon.h|NO"
  "app/win32/main.cpp|platform/win32/win32_desktop.h|YES"
  "app/win32/main.cpp|tools/practice_board/practice_board.h|NO"
  "tools/headless.cpp|tests/support/test_ports.h|NO"
  "fuzz/ini_fuzz.cpp|tests/support/test_ports.h|YES"
  "fuzz/ini_fuzz.cpp|tests/ui/ini_desktop.h|NO"
)

include(${CMAKE_CURRENT_LIST_DIR}/planted_trees.cmake)

set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 included)
  list(GET parts 2 allowed)
  math(EXPR index "${index} + 1")
  set(tree "${WORK_DIR}/case${index}")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/${file}" "#include \"${included}\"\n")
  planted_tree_check("${tree}" "${allowed}" "${file} including ${included}")
endforeach()

planted_trees_finish("layer rule")
