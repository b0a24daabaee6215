#pragma once
// The program's menu bar: it shows the menus the program builds and keeps no state of its own.

#include <QMenuBar>

class CLumMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit CLumMenuBar(QWidget* parent = nullptr);
};
