#pragma once
// The information pop-up "信息": the details of a target or a position, with the choice of
// looking up a place name. Modeless; "取消" hides it.

#include <QDialog>
#include <QString>

class QCheckBox;
class QTextEdit;

class CPopMessageDlg : public QDialog {
    Q_OBJECT
public:
    // Placed at the top right corner of `mainWindow`, the place-name box ticked.
    explicit CPopMessageDlg(QWidget* mainWindow);

    void SetText(const QString& text);
    QString Text() const;
    // Whether the operator wants the place name looked up and appended.
    bool IsPlaceNameWanted() const;

    QCheckBox* PlaceNameBox() const { return placeName_; }

private:
    QTextEdit* text_;
    QCheckBox* placeName_;
};
