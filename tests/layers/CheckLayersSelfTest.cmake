# The layer check on a small tree with planted faults: it reports exactly those and nothing else.
include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)
file(REMOVE_RECURSE "${WORK_DIR}")
file(WRITE "${WORK_DIR}/pages/Reaches.cpp" "#include \"pages/Reaches.h\"\n#include \"app/NarvelView.h\"\n")
file(WRITE "${WORK_DIR}/model/UsesQt.h" "#pragma once\n#include <QString>\n#include \"model/Fine.h\"\n")
file(WRITE "${WORK_DIR}/controls/Upward.h" "  #  include \"pages/OutputDlg.h\"\n")
file(WRITE "${WORK_DIR}/link/deep/Nested.cpp" "#include <QtCore/QByteArray>\n")
file(WRITE "${WORK_DIR}/dialogs/Fine.h" "// #include \"app/NarvelView.h\" is not a line of code\n#include \"controls/BitButton.h\"\n#include <vector>\n")
file(WRITE "${WORK_DIR}/app/Shell.cpp" "#include \"pages/OutputDlg.h\"\n#include <QWidget>\n")
file(WRITE "${WORK_DIR}/platform/gui/Wnd.cpp" "#include <QWidget>\n#include \"platform/core/WinTypes.h\"\n")
layer_violations("${WORK_DIR}" found)
list(SORT found)
set(expected
  "controls/Upward.h: #  include \"pages/OutputDlg.h\""
  "link/deep/Nested.cpp: #include <QtCore/QByteArray>"
  "model/UsesQt.h: #include <QString>"
  "pages/Reaches.cpp: #include \"app/NarvelView.h\""
)
if(NOT found STREQUAL expected)
  list(JOIN found "\n  " got)
  message(FATAL_ERROR "The layer check reported:\n  ${got}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
