#pragma once
// The information pop-up "信息": the details of a target or a position, with the choice of
// looking up a place name, which is appended when it comes. Modeless; "取消" hides it.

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
    // Shows (and raises) the pop-up with `text`; the number of this showing, for a place name
    // that is looked up meanwhile.
    int ShowDetails(const QString& text);
    // Appends a place name that was looked up for showing `showing`: only while the pop-up still
    // shows it (a later click has not replaced the text). True when appended.
    bool AppendPlaceName(int showing, const QString& name);
    // Whether the operator wants the place name looked up and appended.
    bool IsPlaceNameWanted() const;

    QCheckBox* PlaceNameBox() const { return placeName_; }

private:
    QTextEdit* text_;
    QCheckBox* placeName_;
    int showing_ = 0;
};
