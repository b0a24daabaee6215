#include "history/ui/CReportDistanceDlg.h"

#include "history/ui/ReportTimePickers.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

CReportDistanceDlg::CReportDistanceDlg(std::int64_t now, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CReportDistanceDlg"));
    auto* frame = new QGroupBox(this);
    auto* times = new QGridLayout(frame);
    start_ = MakeReportTimePicker(frame);
    end_ = MakeReportTimePicker(frame);
    times->addWidget(new QLabel(U("开始时间:"), frame), 0, 0);
    times->addWidget(start_, 0, 1);
    times->addWidget(new QLabel(U("结束时间:"), frame), 1, 0);
    times->addWidget(end_, 1, 1);
    SetReportDay(start_, end_, now);

    queryButton_ = new QPushButton(U("统计"), this);
    exportButton_ = new QPushButton(LoadStringId(res::IDS_EXPORT), this);
    connect(queryButton_, &QPushButton::clicked, this, &CReportDistanceDlg::OnQuery);
    connect(exportButton_, &QPushButton::clicked, this, &CReportDistanceDlg::OnExport);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(frame);
    layout->addWidget(queryButton_);
    layout->addWidget(exportButton_);
    layout->addStretch(1);
}

void CReportDistanceDlg::SetBusy(bool busy)
{
    queryButton_->setEnabled(!busy);
    exportButton_->setEnabled(!busy);
}

void CReportDistanceDlg::OnQuery()
{
    if (query_)
        query_(ReportPickerText(start_), ReportPickerText(end_));
}

void CReportDistanceDlg::OnExport()
{
    if (export_)
        export_();
}
