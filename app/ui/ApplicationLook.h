#pragma once
// The visual looks of the program (15, chosen by the look commands 32826..32840) and the
// workspace settings in which the chosen look and the docking layout are kept.

#include <QString>
#include <memory>

class QSettings;

// Workspace settings: organisation "BCGP AppWizard-Generated Applications", application
// "Corvane", opened in the section "Settings".
std::unique_ptr<QSettings> OpenWorkspaceSettings();

// The stored look command id, 32831 when none is stored.
int ReadApplicationLook();
// Stores a look command id as "ApplicationLook" (also one outside the look range).
void WriteApplicationLook(int commandId);

// Switches to look `index` (0..14, the command id less 32826) and stores `commandId`. An index
// outside the range applies nothing but still stores the id.
void ApplyApplicationLook(int index, int commandId);

// The look last applied in this process (-1 before any).
int CurrentLookIndex();
