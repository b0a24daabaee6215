#pragma once
// The columns of the two position lists (the live list and the history track list): 22 fixed
// ids, of which the operator chooses the shown ones, their order, captions and widths.

#include <string>
#include <vector>

enum GpsListColumn : int {
    kColTargetName = 0,
    kColCustomName = 1,
    kColDeviceNo = 2,
    kColSimNo = 3,
    kColGroup = 4,
    kColDriver = 5,
    kColRoute = 6,
    kColSatellites = 7,
    kColLongitude = 8,
    kColLatitude = 9,
    kColLocation = 10,
    kColSpeed = 11,
    kColAlarm = 12,
    kColStatus = 13,
    kColMileage = 14,
    kColDirection = 15,
    kColGpsTime = 16,
    kColRecvTime = 17,
    kColRetChannel = 18,
    kColRetType = 19,
    kColFuel = 20,
    kColParking = 21,
};

inline constexpr int kGpsColumnCount = 22;

// One column setting. The caption is narrow text (code page 936).
struct GpsColumn {
    int id = 0;
    std::string caption;
    int visible = 1; // 0 hidden, any other value shown
    int width = 100; // pixels
};

// Appends the 22 built-in columns in their built-in order.
void DefaultGpsColumns(std::vector<GpsColumn>& columns);
