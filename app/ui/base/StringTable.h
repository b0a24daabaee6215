#pragma once
// The program's string table: texts by resource id. A command's entry holds its status-bar
// prompt and, after a line break, its tool tip.

#include <QString>

// The text of a string id; empty when the table has none.
QString LoadStringId(int id);

// The part of a command's entry before the line break (the status-bar prompt).
QString CommandPrompt(int id);

// The part of a command's entry after the line break (the tool tip); empty when there is none.
QString CommandTip(int id);
