/*
 * Builds the grid area's resources from strings alone: load, save-as and delete machine-preset
 * texts in Chinese and English, each with an access-key marker.
 */
#include "res/ResourceAreas.h"
#include "res/ResourceGrid.h"

AreaResources GridAreaResources() {
  AreaResources area;
  area.strings = {
      {IDS_GRID_LOAD_PRESET_CN, "加载 机器预置场景(&E)"},
      {IDS_GRID_SAVEAS_PRESET_CN, "另存为 机器预置场景(&I)"},
      {IDS_GRID_DELETE_PRESET_CN, "删除 机器预置场景(&D)"},
      {IDS_GRID_LOAD_PRESET_EN, "Load Machine Preset(&E)"},
      {IDS_GRID_SAVEAS_PRESET_EN, "Save As Machine Preset(&I)"},
      {IDS_GRID_DELETE_PRESET_EN, "Delete Machine Preset(&D)"},
  };
  return area;
}
