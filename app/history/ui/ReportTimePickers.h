#pragma once
// The time pickers of the report filter bars: "yyyy/MM/dd HH:mm:ss", a day from 00:00:00 to
// 23:59:59 local time, and the narrow time texts the queries take.

#include "history/ReportClock.h"

#include <cstdint>
#include <string>

class QDateTimeEdit;
class QWidget;

QDateTimeEdit* MakeReportTimePicker(QWidget* parent);
// Sets the pickers to the local day of `now`: start 00:00:00, end 23:59:59.
void SetReportDay(QDateTimeEdit* start, QDateTimeEdit* end, std::int64_t now);
// The picker's local time as "%04d-%02d-%02d %02d:%02d:%02d".
std::string ReportPickerText(const QDateTimeEdit* picker);
