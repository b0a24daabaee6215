#include "ui/CViewTabCtrl.h"

#include "ui/CTabWnd.h"
#include "ui/base/ResourceIds.h"

#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVector>

CViewTabCtrl::CViewTabCtrl(QWidget* parent) : QTabWidget(parent), closeButton_(new QToolButton(this))
{
    setObjectName(QStringLiteral("TabControl%1").arg(res::ID_TAB_CONTROL));
    setTabPosition(QTabWidget::North);
    setDocumentMode(true);
    closeButton_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closeButton_->setAutoRaise(true);
    setCornerWidget(closeButton_, Qt::TopRightCorner);
    connect(closeButton_, &QToolButton::clicked, this,
            [this] { OnCloseTab(qobject_cast<CTabWnd*>(currentWidget())); });
    connect(this, &QTabWidget::currentChanged, this, [this] { UpdateCloseButton(); });
    UpdateCloseButton();
}

CViewTabCtrl::~CViewTabCtrl()
{
    QVector<QWidget*> windows;
    for (int index = 0; index < count(); ++index)
        windows.push_back(widget(index));
    while (count() > 0)
        removeTab(0);
    for (QWidget* window : windows) {
        auto* tab = qobject_cast<CTabWnd*>(window);
        if (tab && tab->AutoDelete())
            delete tab;
        else
            window->setParent(nullptr); // its owner deletes it
    }
}

CTabWnd* CViewTabCtrl::TabWindow(int index) const
{
    return qobject_cast<CTabWnd*>(widget(index));
}

void CViewTabCtrl::OnCloseTab(CTabWnd* window)
{
    if (!window || !window->Closable())
        return;
    const int index = indexOf(window);
    if (index < 0)
        return;
    removeTab(index);
    if (window->AutoDelete())
        delete window;
    UpdateCloseButton();
}

void CViewTabCtrl::UpdateCloseButton()
{
    // A close button that could not close the active tab would be a dead button.
    auto* current = qobject_cast<CTabWnd*>(currentWidget());
    closeButton_->setEnabled(current && current->Closable());
}
