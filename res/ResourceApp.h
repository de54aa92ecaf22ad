// Numbers of the main view's resources: its form, the transfer popup and the traffic log, the view's
// menus and texts, and the pictures of its background and title-area buttons. Constants only; any thread.
#pragma once

#include "platform/core/WinTypes.h"

// The main form (Arial 8 point, 856 x 418 units) and its controls.
inline constexpr UINT IDD_NARVEL_FORM = 101;
inline constexpr int IDC_ALT_SOURCE = 4706;
inline constexpr int IDC_STORE = 4704;
inline constexpr int IDC_RECALL = 4703;
inline constexpr int IDC_LOCK = 1415;
inline constexpr int IDC_PAGE_SWITCH = 2819;
inline constexpr int IDC_MINIMISE = 2772;
inline constexpr int IDC_CLOSE = 2773;
inline constexpr int IDC_PRESET_NAME = 2770;
inline constexpr int IDC_PAGE_1 = 2561;
inline constexpr int IDC_PAGE_0 = 2562;
inline constexpr int IDC_PAGE_2 = 2563;
inline constexpr int IDC_POSITION_4 = 2069;
inline constexpr int IDC_POSITION_3 = 2068;
inline constexpr int IDC_POSITION_2 = 2067;
inline constexpr int IDC_POSITION_1 = 2066;
inline constexpr int IDC_NAME_EDIT = 1002;
inline constexpr int IDC_MENU_PRESET = 8801;
inline constexpr int IDC_MENU_SYSTEM = 8802;
inline constexpr int IDC_MENU_8803 = 8803;
inline constexpr int IDC_MENU_REPORT = 8804;
inline constexpr int IDC_PROGRESS = 1414;
inline constexpr int IDC_PAGE_AREA = 1368;
inline constexpr int IDC_INPUT_MODE = 4705;
inline constexpr int IDC_INPUT_MODE_HOLDER = 2820;
inline constexpr int IDC_MIX_BUTTON = 2823;
inline constexpr int IDC_OUTPUT_MAP = 4702;
inline constexpr int IDC_LR_LINK = 4701;
inline constexpr int IDC_STRIPS_LOCK = 4700;
// List indexes of the drop-down lists.
inline constexpr int LIST_INPUT_MODE = 2820;
inline constexpr int LIST_ALT_SOURCE = 1310;

// The start page (form 227, 471 x 237 units, Arial 8 point), its two work-mode buttons and its
// background picture at the form's pixel size.
inline constexpr UINT IDD_START_PAGE = 227;
inline constexpr int IDC_START_MODE_1 = 1781;
inline constexpr int IDC_START_MODE_2 = 1837;
inline constexpr UINT IDB_START_PAGE_BACK = 228;
inline constexpr int START_PAGE_WIDTH = 706;
inline constexpr int START_PAGE_HEIGHT = 415;

// The transfer popup (191 x 50 units).
inline constexpr UINT IDD_DISPLAY = 104;
inline constexpr int IDC_DISPLAY_PROGRESS = 2777;
inline constexpr int IDC_DISPLAY_TEXT = 1433;
// The traffic log (476 x 219 units).
inline constexpr UINT IDD_LOCK_DATA = 109;
inline constexpr int IDC_LOG_WRITE = 1221;
inline constexpr int IDC_LOG_READ = 1024;
inline constexpr int IDC_LOG_CLEAR = 1222;
inline constexpr int IDC_LOG_FIELD_1 = 1884;
inline constexpr int IDC_LOG_FIELD_2 = 1885;

// The password dialog (with caption) and the lock page shown over the page area while the data are
// locked, with its picture in each language (1280 x 613).
inline constexpr UINT IDD_UNENCRYPTION = 1133;
inline constexpr int IDC_UNLOCK_SECOND = 3;
inline constexpr int IDC_UNLOCK_PASSWORD = 2818;
inline constexpr int IDC_UNLOCK_PROMPT = 2846;
inline constexpr UINT IDD_ENCRYPTION = 1134;
inline constexpr UINT IDB_LOCK_PAGE_ZH = 1135;
inline constexpr UINT IDB_LOCK_PAGE_EN = 1136;
inline constexpr int LOCK_PAGE_WIDTH = 1280;
inline constexpr int LOCK_PAGE_HEIGHT = 613;

// Menus: preset files (112) and system (113); the connect menu 114 lives with the link.
inline constexpr UINT IDR_PRESET_MENU = 112;
inline constexpr UINT IDR_SYSTEM_MENU = 113;
inline constexpr UINT ID_MACHINE_LOAD = 720;
inline constexpr UINT ID_MACHINE_SAVE_AS = 721;
inline constexpr UINT ID_MACHINE_DELETE = 722;
inline constexpr UINT ID_FILE_LOAD_PRESET = 723;
inline constexpr UINT ID_FILE_LOAD_ALL = 724;
inline constexpr UINT ID_FILE_SAVE_PRESET = 725;
inline constexpr UINT ID_FILE_SAVE_ALL = 726;
inline constexpr UINT ID_FIRMWARE_UPDATE = 727;
inline constexpr UINT ID_ADVANCED = 728;
inline constexpr UINT ID_LANGUAGE = 729;
inline constexpr UINT ID_HELP_FILE = 730;
inline constexpr UINT ID_ABOUT = 731;
inline constexpr UINT ID_FACTORY_RESET = 32775;

// Menu texts of 723 to 731: Chinese 6100 + k, English 6120 + k (720 to 722 are the grid's).
inline constexpr UINT IDS_MENU_ZH_BASE = 6100;
inline constexpr UINT IDS_MENU_EN_BASE = 6120;

// View backgrounds, copied at (2, 0).
inline constexpr UINT IDB_VIEW_BACK_EN = 284;
inline constexpr UINT IDB_VIEW_BACK_ZH = 285;
inline constexpr int VIEW_BACK_WIDTH = 1280;
inline constexpr int VIEW_BACK_HEIGHT = 732;
// The preset-name button's disabled look (off, on) and the list buttons' faces.
inline constexpr UINT IDB_PRESET_NAME_OFF = 718;
inline constexpr UINT IDB_PRESET_NAME_ON = 716;
inline constexpr UINT IDB_LIST_NORMAL = 1273;
inline constexpr UINT IDB_LIST_HOVER = 1274;
// Minimise and close.
inline constexpr UINT IDB_MINIMISE = 4946;
inline constexpr UINT IDB_MINIMISE_HOVER = 4947;
inline constexpr UINT IDB_CLOSE = 4948;
inline constexpr UINT IDB_CLOSE_HOVER = 4949;

// The skinned buttons of the view whose pictures follow the language: six ids per language (off
// normal, off hover, off pressed, on normal, on hover, on pressed; 0 takes the matching off id), the
// picture size and the label painted on it.
struct ViewButtonLook {
  int control;
  UINT zh[6];
  UINT en[6];
  int width, height;
  const char* labelZh;
  const char* labelEn;
};
inline constexpr ViewButtonLook kViewButtonLooks[] = {
    {IDC_PAGE_1, {4310, 4311, 4312, 4312, 4312, 4312}, {4300, 4301, 4302, 4302, 4302, 4302}, 120, 24, "输出", "OUTPUT"},
    {IDC_PAGE_0, {4313, 4314, 4315, 4315, 4315, 4315}, {4303, 4304, 4305, 4305, 4305, 4305}, 120, 24, "输入", "INPUT"},
    {IDC_PAGE_2, {4316, 4317, 4318, 4318, 4318, 4318}, {4306, 4307, 4308, 4308, 4308, 4308}, 120, 24, "系统", "SYSTEM"},
    {IDC_LOCK, {1125, 1126, 1126, 1127, 1128, 1128}, {1129, 1130, 1130, 1131, 1275, 1275}, 44, 24, "加锁", "LOCK"},
    {IDC_RECALL, {1232, 1233, 1234, 0, 0, 0}, {1214, 1217, 1216, 0, 0, 0}, 44, 24, "调用", "RECALL"},
    {IDC_STORE, {1235, 1236, 1237, 0, 0, 0}, {1218, 1215, 1219, 0, 0, 0}, 44, 24, "存储", "STORE"},
    {IDC_MIX_BUTTON, {1011, 1010, 1012, 1012, 1016, 1011}, {1013, 1014, 1015, 1015, 1017, 1013}, 44, 24, "混音", "MIX"},
    {IDC_OUTPUT_MAP, {1166, 1167, 1168, 0, 0, 0}, {1169, 1170, 1171, 0, 0, 0}, 44, 24, "映射", "MAP"},
    {IDC_STRIPS_LOCK, {1146, 1150, 1160, 1160, 1161, 1146}, {1157, 1158, 1162, 1162, 1163, 1157}, 44, 24, "锁定", "HOLD"},
    {IDC_LR_LINK, {1138, 1139, 1238, 1238, 1238, 1138}, {1142, 1143, 1220, 1220, 1220, 1142}, 44, 24, "左右", "L/R"},
    {IDC_MENU_PRESET, {8701, 8710, 8710, 8710, 8710, 8710}, {8720, 8730, 8730, 8730, 8730, 8730}, 45, 21, "文件", "FILE"},
    {IDC_MENU_SYSTEM, {8702, 8711, 8711, 8711, 8711, 8711}, {8721, 8731, 8731, 8731, 8731, 8731}, 45, 21, "系统", "SYSTEM"},
};
