#include "ui/CChildView.h"

#include "ui/CTabWnd.h"
#include "ui/CViewTabCtrl.h"
#include "ui/base/ResourceIds.h"

#include <QVBoxLayout>

CChildView::CChildView(QWidget* parent) : QWidget(parent), tabs_(new CViewTabCtrl(this))
{
    setObjectName(QStringLiteral("TabHost%1").arg(res::ID_TAB_HOST));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
}

void CChildView::AddTab(CTabWnd* window)
{
    if (!window)
        return;
    const int index = tabs_->addTab(window, window->windowTitle());
    tabs_->setCurrentIndex(index);
    // The map tab takes the title of each map source it loads; its label follows.
    connect(window, &QWidget::windowTitleChanged, this, [this] { RefreshTabLabels(); });
}

int CChildView::FindTabByKind(int kind) const
{
    for (int index = 0; index < tabs_->count(); ++index) {
        const CTabWnd* window = tabs_->TabWindow(index);
        if (window && window->Kind() == kind)
            return index;
    }
    return -1;
}

void CChildView::RefreshTabLabels()
{
    for (int index = 0; index < tabs_->count(); ++index)
        tabs_->setTabText(index, tabs_->widget(index)->windowTitle());
}
