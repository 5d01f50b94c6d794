# For each case: a tree with one product source file of one line and a
# baseline, checked by the narrow-call checker; the check must pass or fail
# as the case says. Then the repository itself must pass. Any mismatch fails
# the test.
cmake_minimum_required(VERSION 3.25)

# File | its line | baseline line ("-" for none) | allowed?
set(cases
  "app/win32/main.cpp|    MessageBoxA(nullptr, \"text\", \"title\", MB_OK)\;|-|NO"
  "app/win32/main.cpp|    ::MessageBoxA(nullptr, text, title, MB_OK)\;|-|NO"
  "ui/win32/view.cpp|    DrawTextA(dc, text, -1, &rect, 0)\;|-|NO"
  "platform/win32/x.cpp|    LoadCursorW(nullptr, MAKEINTRESOURCEA(32512))\;|-|NO"
  "ui/win32/view.h|    HWND w = CreateWindowExA(0, cls, \"\", 0, 0, 0, 1, 1, p, 0, i, 0)\;|-|NO"
  "app/win32/main.cpp|    MessageBoxW(nullptr, L\"text\", L\"title\", MB_OK)\;|-|YES"
  "app/win32/main.cpp|    SetWindowLongPtrA(window, GWLP_USERDATA, 0)\;|-|YES"
  "app/win32/main.cpp|    // MessageBoxA(nullptr, ...) is what we no longer do|-|YES"
  "app/win32/main.cpp|    int v = MyOwnDATA(3)\;|-|YES"
  "app/win32/main.cpp|    SendMessageA(w, WM_SETTEXT, 0, text)\;|app/win32/main.cpp SendMessageA 1|YES"
  "app/win32/main.cpp|    SendMessageA(w, WM_SETTEXT, 0, a)\; SendMessageA(w, WM_SETTEXT, 0, b)\;|app/win32/main.cpp SendMessageA 1|NO"
  "app/win32/main.cpp|    SendMessageA(w, WM_SETTEXT, 0, text)\;|ui/win32/other.cpp SendMessageA 1|NO"
  "tests/win32/probe.cpp|    MessageBoxA(nullptr, \"t\", \"t\", MB_OK)\;|-|YES"
)

include(${CMAKE_CURRENT_LIST_DIR}/planted_trees.cmake)

set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  list(GET parts 2 baseline)
  list(GET parts 3 allowed)
  math(EXPR index "${index} + 1")
  set(tree "${WORK_DIR}/case${index}")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/${file}" "${line}\n")
  if(baseline STREQUAL "-")
    file(WRITE "${tree}/baseline.txt" "# none\n")
  else()
    file(WRITE "${tree}/baseline.txt" "${baseline}\n")
  endif()
  planted_tree_check("${tree}" "${allowed}" "${file}: \"${line}\"" -DBASELINE=${tree}/baseline.txt)
endforeach()

planted_trees_finish("narrow-call")
