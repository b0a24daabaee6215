#include "history/ui/ReportTimePickers.h"

#include <QDateTime>
#include <QDateTimeEdit>
#include <cstdio>

QDateTimeEdit* MakeReportTimePicker(QWidget* parent)
{
    auto* picker = new QDateTimeEdit(parent);
    picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    picker->setCalendarPopup(true);
    return picker;
}

void SetReportDay(QDateTimeEdit* start, QDateTimeEdit* end, std::int64_t now)
{
    const QDate day = QDateTime::fromSecsSinceEpoch(now).date();
    if (start)
        start->setDateTime(QDateTime(day, QTime(0, 0, 0)));
    if (end)
        end->setDateTime(QDateTime(day, QTime(23, 59, 59)));
}

std::string ReportPickerText(const QDateTimeEdit* picker)
{
    int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1;
    if (picker) {
        const QDateTime time = picker->dateTime();
        if (time.isValid()) {
            year = time.date().year();
            month = time.date().month();
            day = time.date().day();
            hour = time.time().hour();
            minute = time.time().minute();
            second = time.time().second();
        }
    }
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}
