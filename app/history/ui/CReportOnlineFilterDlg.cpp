#include "history/ui/CReportOnlineFilterDlg.h"

#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"

#include <QHBoxLayout>
#include <QPushButton>

CReportOnlineFilterDlg::CReportOnlineFilterDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CReportOnlineFilterDlg"));
    exportButton_ = new QPushButton(LoadStringId(res::IDS_EXPORT), this);
    queryButton_ = new QPushButton(U("统计"), this);
    connect(exportButton_, &QPushButton::clicked, this, [this] {
        if (export_)
            export_();
    });
    connect(queryButton_, &QPushButton::clicked, this, [this] {
        if (query_)
            query_();
    });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(exportButton_);
    layout->addWidget(queryButton_);
    layout->addStretch(1);
}

void CReportOnlineFilterDlg::SetBusy(bool busy)
{
    queryButton_->setEnabled(!busy);
    exportButton_->setEnabled(!busy);
}
