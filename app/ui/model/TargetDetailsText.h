#pragma once
// The texts of the main window's information pop-up (narrow text, code page 936): the details of
// a target at its position, of a single position, and the coordinates of a point picked on the
// map. Every line ends with "\n"; a place name, when one is asked for, is appended after them.

#include "records/PositionRecords.h"
#include "records/TargetRecords.h"
#include "ui/model/GpsCellFormat.h"

#include <string>

// "目标:", "所属分组:", "定位时间:", "速度: km/h", "星数:", "里程: km", "状态:" and, with an alarm
// code, "设备报警:". A target or group that is not known is passed empty.
std::string FormatTargetDetails(const Gpsinfo& position, const TargetInfo& target, const GroupInfo& group,
                                const GpsCellSources& cells);
// The same without the target and group, the time as "时间:".
std::string FormatPositionDetails(const Gpsinfo& position, const GpsCellSources& cells);
// "X=%0.6f\nY=%0.6f\n".
std::string FormatPickedPoint(double longitude, double latitude);
