#pragma once
// The program's menu bar: it shows the menus the program builds and keeps no state of its own.

#include <QMenuBar>
#include <QString>

class CLumMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit CLumMenuBar(QWidget* parent = nullptr);

    virtual bool LoadState(const QString& profile, int index, int id);
    virtual bool SaveState(const QString& profile, int index, int id);
};
