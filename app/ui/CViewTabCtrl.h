#pragma once
// The tab control of the tab host: tabs on top and one close button that acts on the active tab.

#include <QTabWidget>

class CTabWnd;
class QToolButton;

class CViewTabCtrl : public QTabWidget {
    Q_OBJECT
public:
    explicit CViewTabCtrl(QWidget* parent = nullptr);
    // Deletes the windows of the open tabs that are auto-delete; the others stay with their owner.
    ~CViewTabCtrl() override;

    CTabWnd* TabWindow(int index) const;

    // The close button: removes the window's tab when it is closable and then deletes the window
    // when it is auto-delete. A window that is not closable keeps its tab.
    void OnCloseTab(CTabWnd* window);

    QToolButton* CloseButton() const { return closeButton_; }

private:
    void UpdateCloseButton();

    QToolButton* closeButton_;
};
