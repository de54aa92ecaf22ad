/*
 * Builds the report area's resources: one modal dialog template with a report-style list control
 * below print and Excel-export buttons. It becomes the area's only template, and the area's other
 * fields keep their defaults.
 */
#include "platform/gui/AfxConst.h"
#include "platform/gui/ListCtrl.h"
#include "res/ResourceAreas.h"
#include "res/ResourceReport.h"

namespace {

DialogTemplate DataViewTemplate() {
  constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
  return {IDD_DATA_VIEW, "参数值显示", "System", 8, kModal, 0, 0, 377, 247,
          {
              {IDC_DATAVIEW_PRINT, "Button", "打印", kButton, 16, 7, 50, 12},
              {IDC_DATAVIEW_LIST, "SysListView32", "", LVS_REPORT | WS_BORDER | WS_TABSTOP, 7, 21, 365, 218},
              {IDC_DATAVIEW_EXPORT, "Button", "导出Excel", kButton, 130, 7, 50, 12},
          }};
}

}  // namespace

AreaResources ReportAreaResources() {
  AreaResources area;
  area.templates = {DataViewTemplate()};
  return area;
}
