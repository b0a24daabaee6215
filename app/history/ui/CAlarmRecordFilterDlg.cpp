#include "history/ui/CAlarmRecordFilterDlg.h"

#include "history/ui/ReportTimePickers.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

CAlarmRecordFilterDlg::CAlarmRecordFilterDlg(std::int64_t now, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CAlarmRecordFilterDlg"));
    start_ = MakeReportTimePicker(this);
    end_ = MakeReportTimePicker(this);
    SetReportDay(start_, end_, now);
    targets_ = new QComboBox(this);
    alarms_ = new QComboBox(this);
    for (QComboBox* box : {targets_, alarms_}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumWidth(160);
    }
    queryButton_ = new QPushButton(U("搜索"), this);
    latestButton_ = new QPushButton(U("统计最后\n一次报警"), this);
    exportButton_ = new QPushButton(LoadStringId(res::IDS_EXPORT), this);
    for (QPushButton* button : {queryButton_, latestButton_, exportButton_})
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    const auto call = [](const Callback& callback) {
        if (callback)
            callback();
    };
    connect(queryButton_, &QPushButton::clicked, this, [this, call] { call(query_); });
    connect(latestButton_, &QPushButton::clicked, this, [this, call] { call(latest_); });
    connect(exportButton_, &QPushButton::clicked, this, [this, call] { call(export_); });

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setVerticalSpacing(2);
    layout->addWidget(new QLabel(U("开始时间:"), this), 0, 0);
    layout->addWidget(start_, 0, 1);
    layout->addWidget(new QLabel(U("结束时间:"), this), 1, 0);
    layout->addWidget(end_, 1, 1);
    layout->addWidget(new QLabel(U("目标:"), this), 0, 2);
    layout->addWidget(targets_, 0, 3);
    layout->addWidget(new QLabel(U("报警:"), this), 1, 2);
    layout->addWidget(alarms_, 1, 3);
    layout->addWidget(queryButton_, 0, 4, 2, 1);
    layout->addWidget(latestButton_, 0, 5, 2, 1);
    layout->addWidget(exportButton_, 0, 6, 2, 1);
    layout->setColumnStretch(7, 1);
}

void CAlarmRecordFilterDlg::SetBusy(bool busy)
{
    queryButton_->setEnabled(!busy);
    latestButton_->setEnabled(!busy);
    exportButton_->setEnabled(!busy);
}

void CAlarmRecordFilterDlg::FillBox(QComboBox* box, QStringList names)
{
    const QString typed = box->currentText();
    std::sort(names.begin(), names.end());
    box->clear();
    box->addItems(names);
    box->setEditText(typed);
}

void CAlarmRecordFilterDlg::SetTargetNames(QStringList names)
{
    FillBox(targets_, std::move(names));
}

void CAlarmRecordFilterDlg::SetAlarmNames(QStringList names)
{
    FillBox(alarms_, std::move(names));
}
