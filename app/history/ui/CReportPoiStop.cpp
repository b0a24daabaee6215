#include "history/ui/CReportPoiStop.h"

#include "history/ui/ReportTimePickers.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"
#include "util/TextHelpers.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr std::int32_t kDefaultMetres = 500;
constexpr std::int32_t kDefaultMinutes = 5;

} // namespace

CReportPoiStop::CReportPoiStop(std::int64_t now, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CReportPoiStop"));
    auto* frame = new QGroupBox(this);
    auto* times = new QGridLayout(frame);
    start_ = MakeReportTimePicker(frame);
    end_ = MakeReportTimePicker(frame);
    times->addWidget(new QLabel(U("开始时间:"), frame), 0, 0);
    times->addWidget(start_, 0, 1);
    times->addWidget(new QLabel(U("结束时间:"), frame), 1, 0);
    times->addWidget(end_, 1, 1);
    SetReportDay(start_, end_, now);

    auto* values = new QGridLayout;
    minutes_ = new QLineEdit(QString::number(kDefaultMinutes), this);
    metres_ = new QLineEdit(QString::number(kDefaultMetres), this);
    minutes_->setMaximumWidth(70);
    metres_->setMaximumWidth(70);
    values->addWidget(new QLabel(U("停车时间"), this), 0, 0);
    values->addWidget(minutes_, 0, 1);
    values->addWidget(new QLabel(U("分钟"), this), 0, 2);
    values->addWidget(new QLabel(U("兴趣点距离"), this), 1, 0);
    values->addWidget(metres_, 1, 1);
    values->addWidget(new QLabel(U("米"), this), 1, 2);

    atPoiButton_ = new QPushButton(U("兴趣点内停车统计"), this);
    outsideButton_ = new QPushButton(U("兴趣点外停车统计"), this);
    exportButton_ = new QPushButton(LoadStringId(res::IDS_EXPORT), this);
    connect(atPoiButton_, &QPushButton::clicked, this, [this] { Run(atPoi_); });
    connect(outsideButton_, &QPushButton::clicked, this, [this] { Run(outside_); });
    connect(exportButton_, &QPushButton::clicked, this, [this] {
        if (export_)
            export_();
    });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(frame);
    layout->addLayout(values);
    layout->addWidget(atPoiButton_);
    layout->addWidget(outsideButton_);
    layout->addWidget(exportButton_);
    layout->addStretch(1);
}

void CReportPoiStop::SetBusy(bool busy)
{
    atPoiButton_->setEnabled(!busy);
    outsideButton_->setEnabled(!busy);
    exportButton_->setEnabled(!busy);
}

void CReportPoiStop::Run(const QueryCallback& callback) const
{
    if (!callback)
        return;
    callback(ReportPickerText(start_), ReportPickerText(end_), AtoiValue(QStringToAnsi(metres_->text())),
             AtoiValue(QStringToAnsi(minutes_->text())));
}
