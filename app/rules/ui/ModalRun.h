#pragma once
// Runs the rule windows' modal dialogs. Tests replace the run: the hook gets the dialog, ready
// to be shown, and returns how it ended (QDialog::Accepted or Rejected) after driving it as an
// operator would.

#include <functional>

class QDialog;

int RunModal(QDialog& dialog);

using ModalHook = std::function<int(QDialog& dialog)>;
// An empty hook restores the real modal run.
void SetModalHook(ModalHook hook);
