#pragma once
// The map icons of one target, one group or every target: one icon file of the program's map
// folder for each of eight display states. It opens with the icons in effect (the target's own,
// else its group's or a parent group's, else the global set), saves all eight as the item's own
// set into "Icon.db", or clears the item's set so that it takes its parents' icons again.

#include <QDialog>

#include <array>
#include <string>

class IconRegistry;
class QLineEdit;
class QPushButton;

class CTargetIconDlg : public QDialog {
    Q_OBJECT
public:
    enum Kind { kTarget = 1, kGroup = 2, kGlobal = 3 };
    // The rows of the dialog: state value, edit id, browse button id.
    struct Row {
        int state;
        int editId;
        int browseId;
    };
    static const std::array<Row, 8> kRows;

    // `groupId` is the target's group (kind 1; empty when the target is unknown); `mapFolder` the
    // program's map folder, narrow, with its trailing separator.
    CTargetIconDlg(std::string id, int kind, std::string groupId, IconRegistry& registry, std::string mapFolder,
                   QWidget* parent = nullptr);

    // The picked file's stored form ("\" and the file name), or empty after a cancel or a file
    // outside the map folder (which is told).
    QString BrowseIcon();
    // "保存": all eight texts as the item's set, written to "Icon.db"; false (the dialog stays
    // open) when the store refuses, which is told.
    bool SaveIcons();
    // "清除": the item's own set out of "Icon.db" and the registry; a store that refuses is told
    // and the dialog stays open.
    bool ClearIcons();

    QLineEdit* Edit(int state) const;
    QPushButton* ClearButton() const { return clear_; }
    QPushButton* SaveButton() const { return save_; }

private:
    void Fill();

    std::string id_;
    int kind_;
    std::string groupId_;
    IconRegistry& registry_;
    std::string mapFolder_;
    std::array<QLineEdit*, 8> edits_{};
    QPushButton* save_ = nullptr;
    QPushButton* clear_ = nullptr;
};
