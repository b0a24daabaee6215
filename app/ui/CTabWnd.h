#pragma once
// Base of every window in the main window's tab host: the map tab and the report tabs.

#include <QWidget>

class CTabWnd : public QWidget {
    Q_OBJECT
public:
    explicit CTabWnd(QWidget* parent = nullptr) : QWidget(parent) {}

    // Which tab this is; the tab host finds an open tab by it.
    int Kind() const { return kind_; }
    void SetKind(int kind) { kind_ = kind; }
    // The tab host deletes the window when its tab is closed or the host goes.
    bool AutoDelete() const { return autoDelete_; }
    void SetAutoDelete(bool autoDelete) { autoDelete_ = autoDelete; }
    // The tab's close button removes it.
    bool Closable() const { return closable_; }
    void SetClosable(bool closable) { closable_ = closable; }

private:
    int kind_ = 0;
    bool autoDelete_ = false;
    bool closable_ = false;
};
