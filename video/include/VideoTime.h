#pragma once
// A calendar time to the second, as the video platform takes it for its recording searches.

struct VideoTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
