#pragma once
// What the operator sets in the customisation dialog for the main window's tool bars and menus.
// Kept in the workspace settings beside the docking layout, so the next start shows the bars the
// same way.

#include <QString>
#include <map>

struct BarOptions {
    bool textLabels = false;     // the command's short text under every tool bar button
    bool largeIcons = false;     // tool bar pictures at twice their size
    bool screenTips = true;      // tool tips on the tool bars' buttons
    bool keysInTips = true;      // a button's tip names the key of its command
    bool menuAnimations = false; // menus unfold instead of appearing at once
    // Keys the operator gave to commands: command id to the key in Qt's portable text ("Ctrl+F5").
    std::map<int, QString> keys;

    bool operator==(const BarOptions&) const = default;
};

// The stored options; the defaults above for what is not stored.
BarOptions ReadBarOptions();
void WriteBarOptions(const BarOptions& options);
