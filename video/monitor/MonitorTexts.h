#pragma once
// The texts the wall and its panes show the operator (UTF-8).

namespace monitor_text {

inline constexpr const char* kBuffering = "正在缓冲...";
inline constexpr const char* kStop = "停止(&S)";
inline constexpr const char* kStopAll = "停止所有(&A)";
inline constexpr const char* kSnapshot = "抓图(&P)";
inline constexpr const char* kStartRecordMenu = "开始录像(&R)";
inline constexpr const char* kStartRecord = "开始录像";
inline constexpr const char* kStopRecord = "停止录像";
inline constexpr const char* kLayouts = "多画面(&D)";
inline constexpr const char* kZoomMenu = "放大(I)";
inline constexpr const char* kZoomIn = "放大";
inline constexpr const char* kZoomBack = "返回";
inline constexpr const char* kFullScreen = "全屏(&F)";
inline constexpr const char* kSnapshotDone = "抓图成功!";
inline constexpr const char* kSnapshotFailed = "抓图失败!";
inline constexpr const char* kSnapshotNeedsPicture = "预览时才能抓图!";

} // namespace monitor_text
