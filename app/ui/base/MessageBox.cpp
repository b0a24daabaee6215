#include "ui/base/MessageBox.h"

#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

MessageBoxHook& Hook()
{
    static MessageBoxHook hook;
    return hook;
}

QMessageBox::Icon IconOf(int style)
{
    switch (style & 0xF0) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

void SetMessageBoxHook(MessageBoxHook hook)
{
    Hook() = std::move(hook);
}

int ShowMessage(const QString& text, int style)
{
    const QString caption = LoadStringId(res::IDS_APP_TITLE);
    if (Hook())
        return Hook()(caption, text, style);

    QMessageBox box(IconOf(style), caption, text);
    box.setTextFormat(Qt::PlainText);
    struct Choice {
        QMessageBox::StandardButton button;
        int result;
    };
    std::vector<Choice> choices;
    switch (style & 0x0F) {
    case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNOCANCEL:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    default: choices = {{QMessageBox::Ok, IDOK}}; break;
    }
    for (const Choice& choice : choices)
        box.addButton(choice.button);
    const std::size_t defaultIndex = (style & MB_DEFBUTTON2) && choices.size() > 1 ? 1 : 0;
    box.setDefaultButton(choices[defaultIndex].button);
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const Choice& choice : choices) {
        if (choice.button == pressed)
            return choice.result;
    }
    // Closed with Escape or the window's close box: the box's cancel (or its only) answer.
    return choices.size() == 2 && (style & 0x0F) == MB_YESNO ? IDNO : choices.back().result;
}

int ShowMessageId(int style, int stringId)
{
    return ShowMessage(LoadStringId(stringId), style);
}
