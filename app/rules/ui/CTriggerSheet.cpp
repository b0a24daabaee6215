#include "rules/ui/CTriggerSheet.h"

#include "rules/ui/CTriggerSmsPage.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/StringTable.h"
#include "ui/base/UiResources.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

CTriggerSheet::CTriggerSheet(SmsTriggerManager& linkage, const std::string& ruleId, QWidget* parent) : QDialog(parent)
{
    EnsureUiResources();
    setObjectName(QStringLiteral("TriggerSheet"));
    setWindowTitle(LoadStringId(218));
    auto* navigation = new QListWidget(this);
    navigation->setObjectName(QStringLiteral("Navigation"));
    navigation->setFixedWidth(100);
    navigation->setIconSize(QSize(32, 32));
    navigation->setViewMode(QListView::IconMode);
    navigation->setMovement(QListView::Static);
    auto* entry = new QListWidgetItem(QIcon(QStringLiteral(":/ui/images/bmp242.png")), U("短信联动"), navigation);
    entry->setTextAlignment(Qt::AlignHCenter);
    navigation->setCurrentRow(0);

    auto* pages = new QStackedWidget(this);
    page_ = new CTriggerSmsPage(linkage, ruleId, pages);
    pages->addWidget(page_);

    auto* ok = new QPushButton(U("确定"), this);
    ok->setObjectName(QStringLiteral("Button%1").arg(IDOK));
    ok->setDefault(true);
    auto* cancel = new QPushButton(U("取消"), this);
    cancel->setObjectName(QStringLiteral("Button%1").arg(IDCANCEL));
    auto* apply = new QPushButton(U("应用(&A)"), this);
    apply->setObjectName(QStringLiteral("ButtonApply"));
    connect(ok, &QPushButton::clicked, this, &CTriggerSheet::accept);
    connect(cancel, &QPushButton::clicked, this, &CTriggerSheet::reject);
    connect(apply, &QPushButton::clicked, this, &CTriggerSheet::Apply);

    auto* top = new QHBoxLayout;
    top->addWidget(navigation);
    top->addWidget(pages, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top, 1);
    whole->addLayout(buttons);
    page_->setFocus(); // the number box takes the first keys
}

bool CTriggerSheet::Apply()
{
    return page_->Apply();
}

void CTriggerSheet::accept()
{
    if (Apply())
        QDialog::accept();
}
