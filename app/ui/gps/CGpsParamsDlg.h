#pragma once
// The column settings dialog of the position lists: one checked row per shown column, in
// display order; the operator renames, resizes, reorders and shows or hides them. "保存" replaces
// the caller's columns with the rows, "取消" leaves them untouched.

#include "ui/model/GpsColumn.h"

#include <QDialog>
#include <vector>

class CKvListCtrl;
class QLineEdit;
class QPushButton;

class CGpsParamsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 80;
    static constexpr int kMaxWidth = 500;

    CGpsParamsDlg(std::vector<GpsColumn>* columns, QWidget* parent = nullptr);

    CKvListCtrl* List() const { return list_; }
    QLineEdit* NameEdit() const { return name_; }
    QLineEdit* WidthEdit() const { return width_; }
    QPushButton* ResetButton() const { return reset_; }

    // The buttons' handlers.
    void OnModify();
    void OnMoveUp();
    void OnMoveDown();
    void OnSave();

private:
    void FillFields(int row);
    void Move(int step);
    void SelectRow(int row);
    int SelectedRow() const;

    std::vector<GpsColumn>* columns_;
    CKvListCtrl* list_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* width_ = nullptr;
    QPushButton* reset_ = nullptr;
};
