#pragma once
// Resource ids of the client program's windows: commands, bars, panes, dialogs, controls,
// bitmaps and strings. The numbers are fixed: menus, tool bars, the stored workspace and the
// string table all key on them.

namespace res {

// Main window resources (menu, icon, accelerators, title string) and the context menus.
constexpr int IDR_MAINFRAME = 128;
constexpr int IDR_POPUP_MENU = 130;

// Bars and panes.
constexpr int ID_VIEW_MENUBAR = 59398;
constexpr int ID_VIEW_STATUS_BAR = 59393;
constexpr int ID_VIEW_SYSTEM_TOOLBAR = 59432;
constexpr int ID_VIEW_MAP_TOOLBAR = 59433;
constexpr int ID_VIEW_USER_TOOLBAR_FIRST = 59432;
constexpr int ID_VIEW_USER_TOOLBAR_LAST = 59441;
constexpr int ID_TARGET_PANE = 114;
constexpr int ID_GPS_PANE = 115;
constexpr int ID_RULE_PANE = 126;
constexpr int ID_POI_PANE = 173;
constexpr int ID_HISTORY_PANE = 179;
constexpr int ID_TAB_HOST = 59648;      // the frame's first pane id
constexpr int ID_TAB_CONTROL = 113;
constexpr int ID_TAB_WINDOW = 137;
constexpr int ID_INDICATOR_PANE = 59136; // status panes 1 to 5

// Tab kinds of the tab host.
constexpr int TAB_KIND_MAP = 148;
constexpr int TAB_KIND_ALARM_RECORDS = 2;
constexpr int TAB_KIND_ONLINE_REPORT = 3;
constexpr int TAB_KIND_MILEAGE_REPORT = 4;
constexpr int TAB_KIND_POI_STOPS = 6;

// Menu "系统(&S)".
constexpr int ID_SYS_CONFIG = 32967;
constexpr int ID_SYS_SWITCH_USER = 32862;
constexpr int ID_SYS_DOWNLOAD_DEFINITIONS = 32969;
constexpr int ID_SYS_DOWNLOAD_POIS = 32976;
constexpr int ID_SYS_DOWNLOAD_RULES = 32978;
constexpr int ID_SYS_SMS = 32863;
constexpr int ID_SYS_SMS_RECORDS = 32864;
constexpr int ID_SYS_ALARM_RULES = 32865;
constexpr int ID_SYS_ALARM_RECORDS = 32866;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_SYS_VERSION = 32867;

// Menu "视图(&V)".
constexpr int ID_VIEW_TOOLBARS = 32771;
constexpr int ID_VIEW_CUSTOMIZE = 32770;
// The looks, in menu order; the look's index is its id less the first.
constexpr int ID_VIEW_APPLOOK_OFFICE_2000 = 32826;
constexpr int ID_VIEW_APPLOOK_OFFICE_XP = 32827;
constexpr int ID_VIEW_APPLOOK_OFFICE_2003 = 32828;
constexpr int ID_VIEW_APPLOOK_WINDOWS_NATIVE = 32829;
constexpr int ID_VIEW_APPLOOK_VS_2005 = 32830;
constexpr int ID_VIEW_APPLOOK_OFFICE_2007_BLUE = 32831;
constexpr int ID_VIEW_APPLOOK_OFFICE_2007_BLACK = 32832;
constexpr int ID_VIEW_APPLOOK_OFFICE_2007_SILVER = 32833;
constexpr int ID_VIEW_APPLOOK_OFFICE_2007_AQUA = 32834;
constexpr int ID_VIEW_APPLOOK_VS_2008 = 32835;
constexpr int ID_VIEW_APPLOOK_VS_2010 = 32836;
constexpr int ID_VIEW_APPLOOK_OFFICE_2010_BLUE = 32837;
constexpr int ID_VIEW_APPLOOK_OFFICE_2010_BLACK = 32838;
constexpr int ID_VIEW_APPLOOK_OFFICE_2010_SILVER = 32839;
constexpr int ID_VIEW_APPLOOK_WINDOWS_7 = 32840;
constexpr int ID_VIEW_APPLOOK_FIRST = ID_VIEW_APPLOOK_OFFICE_2000;
constexpr int ID_VIEW_APPLOOK_LAST = ID_VIEW_APPLOOK_WINDOWS_7;

// Menu "地图(&M)".
constexpr int ID_MAP_ARROW = 32850;
constexpr int ID_MAP_PAN = 32851;
constexpr int ID_MAP_ZOOM_IN = 32852;
constexpr int ID_MAP_ZOOM_OUT = 32853;
constexpr int ID_MAP_MEASURE = 32854;
constexpr int ID_MAP_BOX_SELECT = 32855;
constexpr int ID_MAP_POSITION = 32856;
constexpr int ID_MAP_PLACE_NAME = 32857;
constexpr int ID_MAP_TOGGLE_POIS = 32858;
constexpr int ID_MAP_SWITCH_SOURCE = 32859;
constexpr int ID_MAP_SAVE = 32860;
constexpr int ID_MAP_SNAPSHOT = 32861;

// Menu "报表(P)".
constexpr int ID_REPORT_ALARM_RECORDS = 32932;
constexpr int ID_REPORT_ONLINE = 32939;
constexpr int ID_REPORT_DRIVING = 32940;
constexpr int ID_REPORT_PARKING = 32941;
constexpr int ID_REPORT_RULE_ALARMS = 32942;
constexpr int ID_REPORT_MILEAGE = 32943;
constexpr int ID_REPORT_FUEL = 32944;
constexpr int ID_REPORT_POI_STOPS = 32980;

// Video commands of the system tool bar and the target pane's selection button.
constexpr int ID_VIDEO_LOGOUT = 251;
constexpr int ID_VIDEO_LOGIN = 252;
constexpr int ID_VIDEO_WINDOW = 253;
constexpr int ID_TARGET_SELECT_MODE = 250;

// Context pop-ups of menu 130 (handled by the main frame).
constexpr int ID_TREE_MONITOR = 32902;
constexpr int ID_TREE_UNMONITOR = 32903;
constexpr int ID_TREE_LOCK = 32904;
constexpr int ID_TREE_HISTORY = 32905;
constexpr int ID_TREE_SMS = 32868;
constexpr int ID_TREE_DEVICE_COMMAND = 32907;
constexpr int ID_TREE_RULES = 32928;
constexpr int ID_TREE_ICONS = 32961;
constexpr int ID_TREE_VIDEO_FIRST = 301;
constexpr int ID_TREE_VIDEO_LAST = 316;
constexpr int ID_LIST_UNMONITOR = 32912;
constexpr int ID_LIST_UNMONITOR_ALL = 32913;
constexpr int ID_LIST_LOCK = 32914;
constexpr int ID_LIST_HISTORY = 32915;
constexpr int ID_LIST_PLACE_NAMES = 32946;
constexpr int ID_LIST_SMS = 32916;
constexpr int ID_LIST_DEVICE_COMMAND = 32918;
constexpr int ID_LIST_RULES = 32929;
constexpr int ID_LIST_ICONS = 32963;
constexpr int ID_MAPMENU_UNMONITOR = 32954;
constexpr int ID_MAPMENU_LOCK = 32955;
constexpr int ID_MAPMENU_HISTORY = 32956;
constexpr int ID_MAPMENU_SMS = 32957;
constexpr int ID_MAPMENU_DEVICE_COMMAND = 32958;
constexpr int ID_MAPMENU_RULES = 32959;
constexpr int ID_MAPMENU_ICONS = 32965;
constexpr int ID_DEVICE_RECORDS = 205;

// Dialogs and their controls.
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_HIDE_FRAME = 101;
constexpr int IDD_ALARM_TIP = 216;
constexpr int IDD_SEARCH = 238;
constexpr int IDD_POP_MESSAGE = 239;
constexpr int IDD_DEVICE_RECORDS = 248;
constexpr int IDC_ALARM_TEXT = 1119;
constexpr int IDC_ALARM_NEXT = 1121;
constexpr int IDC_ALARM_CLOSE = 1122;
constexpr int IDC_ALARM_STOP = 1123;
constexpr int IDC_POP_TEXT = 1161;
constexpr int IDC_POP_PLACE_NAME = 1162;
constexpr int IDCANCEL = 2;

// The video window, its pan/tilt/zoom panel and the device recording dialog.
constexpr int IDD_VIDEO = 235;
constexpr int IDD_VIDEO_CONTROL = 236;
constexpr int IDI_VIDEO = 237;
constexpr int IDC_PTZ_UP_LEFT = 1159;
constexpr int IDC_PTZ_UP = 1160;
constexpr int IDC_PTZ_UP_RIGHT = 1161;
constexpr int IDC_PTZ_RIGHT = 1162;
constexpr int IDC_PTZ_LEFT = 1163;
constexpr int IDC_PTZ_DOWN = 1164;
constexpr int IDC_PTZ_DOWN_RIGHT = 1165;
constexpr int IDC_PTZ_CENTRE = 1166;
constexpr int IDC_PTZ_DOWN_LEFT = 1167;
constexpr int IDC_PTZ_WIPER = 1169;
constexpr int IDC_PTZ_LIGHT = 1170;
constexpr int IDC_PTZ_HEATER = 1171;
constexpr int IDC_PTZ_ZOOM_IN = 1172;
constexpr int IDC_PTZ_ZOOM_OUT = 1173;
constexpr int IDC_PTZ_FOCUS = 1174;
constexpr int IDC_PTZ_DEFOCUS = 1175;
constexpr int IDC_PTZ_IRIS_CLOSE = 1176;
constexpr int IDC_PTZ_IRIS_OPEN = 1177;
constexpr int IDC_RECORD_QUERY = 1118;
constexpr int IDC_RECORD_LIST = 1179;
constexpr int IDC_RECORD_START = 1181;
constexpr int IDC_RECORD_END = 1182;
constexpr int IDC_RECORD_CHANNEL = 1183;

// Bitmaps and icons.
constexpr int IDB_BANNER = 161;
constexpr int IDI_ALARM_TIP = 217;
constexpr int IDI_MAINFRAME = 128;

// Strings without a command of their own.
constexpr int IDS_APP_TITLE = 128;
constexpr int IDS_MAP_TOOLBAR = 102;
constexpr int IDS_SYSTEM_TOOLBAR = 103;
constexpr int IDS_TARGET_PANE = 104;
constexpr int IDS_SEARCH = 105;
constexpr int IDS_GPS_PANE = 106;
constexpr int IDS_LOGGING_IN = 108;
constexpr int IDS_LOGIN_FAILED = 109;
constexpr int IDS_ALL_TARGETS = 110;
constexpr int IDS_MONITOR_COUNT = 111;
constexpr int IDS_GPS_PARAMS = 112;
constexpr int IDS_TARGET_COUNTS = 117;
constexpr int IDS_LOCK_TARGET = 118;
constexpr int IDS_UNLOCK_TARGET = 119;
constexpr int IDS_RULE_PANE = 120;
constexpr int IDS_MAP_TAB = 148;
constexpr int IDS_ALARM_RECORDS_TAB = 149;
constexpr int IDS_POI_PANE = 169;
constexpr int IDS_HISTORY_PANE = 171;
constexpr int IDS_ONLINE_REPORT_TAB = 205;
constexpr int IDS_MILEAGE_REPORT_TAB = 211;
constexpr int IDS_EXPORT = 224;
constexpr int IDS_PLACE_NAMES_ALL = 226;
constexpr int IDS_OPERATION_SUCCEEDED = 167; // "操作成功."
constexpr int IDS_DOWNLOAD_FAILED = 174;     // "下载失败"
constexpr int IDS_SAVE_FAILED = 217;         // "保存失败."
constexpr int IDS_VIDEO_MENU = 212;        // "视频"
constexpr int IDS_VIDEO_LOGIN_FIRST = 214; // "请先登录视频服务器."
constexpr int IDS_NO_VIDEO_DEVICE = 215;   // "改目标没有安装视频设备."
constexpr int IDS_VIDEO_OFFLINE = 225;     // "未在线"
constexpr int IDS_IDLE_MESSAGE = 57345; // the framework's "ready" prompt of status pane 0

// The rule pane's commands (handled by the pane) and the rule windows.
constexpr int ID_RULE_ADD_SPEED = 32924;
constexpr int ID_RULE_ADD_POINT = 32925;
constexpr int ID_RULE_ADD_LINE = 32926;
constexpr int ID_RULE_ADD_REGION = 32927;
constexpr int ID_RULE_EDIT = 128;
constexpr int ID_RULE_DELETE = 129;
constexpr int ID_RULE_CLEAR = 130;
constexpr int ID_RULE_LINKAGE = 204;
constexpr int ID_RULE_STOP_ALARM = 32972;
constexpr int ID_RULE_SIGNAL_LOST = 32973;
constexpr int IDD_RULE_POINT = 189;
constexpr int IDD_RULE_SPEED = 190;
constexpr int IDD_RULE_MAP_POINT = 193;
constexpr int IDD_RULE_LINE = 194;
constexpr int IDD_RULE_REGION = 195;
constexpr int IDD_RULE_RELATION = 196;
constexpr int IDD_BATCH_RELATION = 197;
constexpr int IDD_TRIGGER_SMS = 241;
constexpr int IDB_TRIGGER_SHEET = 242;
constexpr int IDD_STOP_ALARM = 252;
constexpr int IDS_RULE_TYPE_SPEED = 191;
constexpr int IDS_RULE_TYPE_POINT = 192;
constexpr int IDS_RULE_TYPE_LINE = 193;
constexpr int IDS_RULE_TYPE_REGION = 194;
constexpr int IDS_RULE_TYPE_UNKNOWN = 195;

// Strings of the reports: list captions and messages.
constexpr int IDS_COL_START_TIME = 122;
constexpr int IDS_COL_END_TIME = 123;
constexpr int IDS_OPEN_DB_FAILED = 124;
constexpr int IDS_COL_TARGET_NAME = 152;
constexpr int IDS_COL_ALARM_TYPE = 153;
constexpr int IDS_COL_ALARM_NAME = 154;
constexpr int IDS_COL_DEVICE_NO = 155;
constexpr int IDS_COL_SIM_NO = 156;
constexpr int IDS_COL_GROUP_NAME = 157;
constexpr int IDS_COL_SATELLITES = 158;
constexpr int IDS_COL_PLACE_NAME = 159;
constexpr int IDS_COL_SPEED = 160;
constexpr int IDS_COL_STATUS = 161;
constexpr int IDS_COL_GPS_TIME = 162;
constexpr int IDS_COL_RECEIVE_TIME = 163;
constexpr int IDS_READ_DB_FAILED = 164;
constexpr int IDS_LOCAL_ALARM = 165;
constexpr int IDS_DEVICE_ALARM = 166;
constexpr int IDS_NO_TARGET_CHECKED = 172;
constexpr int IDS_COL_START_KM = 207;
constexpr int IDS_COL_END_KM = 208;
constexpr int IDS_COL_KM_DIFFERENCE = 209;
constexpr int IDS_COL_BUCKET_CODE = 227;
constexpr int IDS_COL_DESCRIPTION = 228;
constexpr int IDS_COL_COUNT = 229;
constexpr int IDS_COL_ONLINE_RATE = 230;
constexpr int IDS_COL_DEVICE_KM = 231;

// The history track pane, its download dialog, filters and statistics.
constexpr int IDS_HISTORY_LOADING = 173; // "正在加载..."
constexpr int IDS_HISTORY_TITLE = 175; // "目标%s  共%u条数据"
constexpr int IDS_HISTORY_PLAY = 176;
constexpr int IDS_HISTORY_PAUSE = 177;
constexpr int IDS_HISTORY_STOP = 178;
constexpr int IDS_FILTER_STARS = 179;
constexpr int IDS_FILTER_SPEED = 180;
constexpr int IDS_FILTER_ALARM = 181;
constexpr int IDS_FILTER_RULE = 182;
constexpr int IDS_FILTER_STATUS = 183;
constexpr int IDS_HISTORY_EXPORT = 184;
constexpr int IDS_HISTORY_CLEAR = 185;
constexpr int IDS_HISTORY_DATA_EMPTY = 186; // "数据为空"
constexpr int IDS_IMPORT_PLACE_NAMES = 187;
constexpr int IDS_SUMMARY_STAT = 188;
constexpr int IDS_RUN_STAT = 189;
constexpr int IDS_IGNITION_STOP_STAT = 190;
constexpr int IDS_STAT_DEVICE_KM = 196;
constexpr int IDS_STAT_MAP_KM = 197;
constexpr int IDS_STAT_MAX_SPEED = 198;
constexpr int IDS_STAT_DRIVING_TIME = 199;
constexpr int IDS_STAT_STOPPED_TIME = 200;
constexpr int IDS_STAT_IGNITION_ON = 201;
constexpr int IDS_STAT_IGNITION_OFF = 202;
constexpr int IDS_STAT_AVERAGE_SPEED = 203;
constexpr int IDS_HISTORY_DURATION = 204; // "%d时%d分%d秒"
constexpr int IDS_SPEED_STOP_STAT = 223;
constexpr int IDS_HISTORY_COL_NAME = 113; // "名称"
constexpr int IDD_DOWN_HISTRACK = 219;
constexpr int IDD_FILTER_STAR = 220;
constexpr int IDD_FILTER_SPEED = 221;
constexpr int IDD_FILTER_ALARM = 222;
constexpr int IDD_FILTER_RULE = 223;
constexpr int IDD_FILTER_STATUS = 224;
// The point-of-interest pane, the icon dialog, the device-command page and the text-message dialog.
constexpr int IDS_NAME = 113;           // "名称"
constexpr int IDS_SELECT_ROW = 115;     // "请选择一列."
constexpr int IDS_SAVE_DB_FAILED = 125; // "保存到数据库文件失败."
constexpr int IDS_POI_TYPE_TAB = 170;   // "兴趣点类型"
constexpr int IDD_TARGET_ICON = 240;
constexpr int IDD_POI_EDIT = 217;
constexpr int IDD_POI_TYPE_EDIT = 218;
constexpr int IDD_DEVICE_COMMAND = 124;
constexpr int IDD_SEND_SMS = 187;

} // namespace res
