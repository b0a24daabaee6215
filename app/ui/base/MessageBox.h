#pragma once
// The program's message box: modal, with the program's caption, the text always shown as plain
// text (texts from servers may contain markup that must not be rendered). The style bits and the
// results keep the classic message-box values, so callers read as they always have.

#include <QString>
#include <functional>

// Buttons.
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_YESNOCANCEL = 0x3;
constexpr int MB_YESNO = 0x4;
// Icons.
constexpr int MB_ICONSTOP = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONEXCLAMATION = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;
constexpr int MB_ICONWARNING = MB_ICONEXCLAMATION;
// Default button.
constexpr int MB_DEFBUTTON2 = 0x100;

// Results.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows the box and returns the button pressed.
int ShowMessage(const QString& text, int style);

// The same with the text of a string-table id.
int ShowMessageId(int style, int stringId);

// Tests replace the box: the hook gets the caption, the text and the style and returns the
// button. An empty hook restores the real box.
using MessageBoxHook = std::function<int(const QString& caption, const QString& text, int style)>;
void SetMessageBoxHook(MessageBoxHook hook);
