#pragma once
// The about box: the program's icon and version, OK, and a link to the maker's page.

#include <QDialog>
#include <QString>

class QPushButton;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    // `pageUrl`: the maker's page the link button opens in the browser.
    explicit CAboutDlg(QString pageUrl, QWidget* parent = nullptr);

    QPushButton* LinkButton() const { return link_; }

    // The page address the program uses unless set otherwise.
    static QString DefaultPageUrl();

private:
    QString pageUrl_;
    QPushButton* link_;
};
