#pragma once
// The customisation of the main window (command 32770), modeless: which tool bars and panes are
// shown, text labels under the tool bars' buttons, large pictures, screen tips and menu
// animations, and the commands of every menu with their prompts. Every change applies at once and
// is kept for the next start; "全部重置" brings back the default layout.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <map>

class CMainFrame;
class QCheckBox;
class QKeySequenceEdit;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;

class CCustomizeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCustomizeDlg(CMainFrame& frame);

    // The pages, in the navigation's order.
    enum Page { kToolbarsPage, kCommandsPage, kKeyboardPage, kOptionsPage };
    void SetActivePage(Page page);

    // Tool bars, then panes, each checked while it is shown.
    QListWidget* BarList() const { return bars_; }
    QCheckBox* TextLabelsBox() const { return textLabels_; }
    QPushButton* ResetButton() const { return reset_; }
    QListWidget* CategoryList() const { return categories_; }
    QListWidget* CommandList() const { return commands_; }
    // The prompt of the command chosen in the command list.
    QLabel* DescriptionLabel() const { return description_; }
    // The keyboard page: a command, its key, a new key and who has that one already.
    QListWidget* KeyCommandList() const { return keyCommands_; }
    QLabel* CurrentKeyLabel() const { return currentKey_; }
    QKeySequenceEdit* NewKeyEdit() const { return newKey_; }
    QLabel* KeyOwnerLabel() const { return keyOwner_; }
    QPushButton* AssignKeyButton() const { return assignKey_; }
    QPushButton* RemoveKeyButton() const { return removeKey_; }
    QPushButton* ResetKeysButton() const { return resetKeys_; }
    QCheckBox* LargeIconsBox() const { return largeIcons_; }
    QCheckBox* KeysInTipsBox() const { return keysInTips_; }
    QCheckBox* ScreenTipsBox() const { return screenTips_; }
    QCheckBox* MenuAnimationsBox() const { return menuAnimations_; }
    QPushButton* CloseButton() const { return close_; }

private:
    QWidget* MakeToolbarsPage();
    QWidget* MakeCommandsPage();
    QWidget* MakeKeyboardPage();
    QWidget* MakeOptionsPage();
    int ChosenKeyCommand() const;
    // The first key of what was typed into the new-key box; empty for none.
    QString TypedKey() const;
    void ShowKeys();
    void SetKeys(std::map<int, QString> keys);
    void FillBarList();
    void FillCommands(int categoryRow);
    void OnBarItemChanged(QListWidgetItem* item);
    void ApplyOptions();
    void ShowOptions();

    QPointer<CMainFrame> frame_;
    QListWidget* navigation_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QListWidget* bars_ = nullptr;
    QCheckBox* textLabels_ = nullptr;
    QPushButton* reset_ = nullptr;
    QListWidget* categories_ = nullptr;
    QListWidget* commands_ = nullptr;
    QLabel* description_ = nullptr;
    QListWidget* keyCommands_ = nullptr;
    QLabel* currentKey_ = nullptr;
    QKeySequenceEdit* newKey_ = nullptr;
    QLabel* keyOwner_ = nullptr;
    QPushButton* assignKey_ = nullptr;
    QPushButton* removeKey_ = nullptr;
    QPushButton* resetKeys_ = nullptr;
    QCheckBox* largeIcons_ = nullptr;
    QCheckBox* keysInTips_ = nullptr;
    QCheckBox* screenTips_ = nullptr;
    QCheckBox* menuAnimations_ = nullptr;
    QPushButton* close_ = nullptr;
    bool filling_ = false;
};
