#pragma once
// One text to many targets: the operator ticks targets in a tree of groups and targets (a group's
// tick ticks everything below it), types the text and chooses how it goes: as a text message to
// the SIM cards, or as a message on the terminals' displays over the push link. The dialog only
// collects; the sending is its caller's (which does it off the user-interface thread).

#include "ui/tree/TargetTreeSource.h"

#include <QDialog>

#include <functional>
#include <set>
#include <string>
#include <vector>

class CTargetTree;
class QRadioButton;
class QTextEdit;
class QTreeWidgetItem;

class CSendSmsDlg : public QDialog {
    Q_OBJECT
public:
    enum Mode { kSimMessage = 1, kDeviceMessage = 2 };
    // The ticked targets in tree order and the text (narrow, code page 936).
    using Send = std::function<void(int mode, const std::vector<std::string>& targetIds, const std::string& text)>;

    CSendSmsDlg(TargetTreeSource source, Send send, QWidget* parent = nullptr);

    // Before the dialog runs.
    std::set<std::string>& Preselected() { return preselected_; }
    void SetMode(int mode) { mode_ = mode; }
    // Builds the tree, ticks the preselected targets and selects the mode's button; the modal
    // run calls it.
    void OnInitDialog();

    // Button "发送": the send for the chosen mode, then the dialog closes.
    void OnSend();
    // The targets ticked, in tree order.
    std::vector<std::string> TickedTargets() const;

    CTargetTree* Tree() const { return tree_; }
    QTextEdit* MessageEdit() const { return message_; }
    QRadioButton* SimButton() const { return simButton_; }
    QRadioButton* DeviceButton() const { return deviceButton_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TargetTreeSource source_;
    Send send_;
    std::set<std::string> preselected_;
    int mode_ = kSimMessage;
    bool initialised_ = false;
    CTargetTree* tree_ = nullptr;
    QTextEdit* message_ = nullptr;
    QRadioButton* simButton_ = nullptr;
    QRadioButton* deviceButton_ = nullptr;
};
