#include "GuiTestSupport.h"

#include "ui/base/MessageBox.h"
#include "ui/base/StringTable.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(MessageBoxTest, ServerTextIsShownAsPlainTextWithTheProgramCaption)
{
    GuiApp();
    SetMessageBoxHook(nullptr);
    const QString markup = QStringLiteral("<b>登录失败</b><img src=x>");
    Qt::TextFormat format = Qt::AutoText;
    QString shownText, caption;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        shownText = box->text();
        caption = box->windowTitle();
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(ShowMessage(markup, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDYES);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shownText, markup);
    EXPECT_EQ(caption, QString::fromUtf8("Lumora位置服务客户端5.0"));
}

TEST(MessageBoxTest, HookSeesTheTextOfAStringIdAndAnswersForTheBox)
{
    GuiApp();
    QString seen;
    int seenStyle = 0;
    SetMessageBoxHook([&](const QString&, const QString& text, int style) {
        seen = text;
        seenStyle = style;
        return IDOK;
    });
    EXPECT_EQ(ShowMessageId(MB_ICONSTOP, 124), IDOK);
    SetMessageBoxHook(nullptr);
    EXPECT_EQ(seen, QString::fromUtf8("打开数据库文件失败"));
    EXPECT_EQ(seenStyle, MB_ICONSTOP);
}

TEST(MessageBoxTest, CommandEntriesSplitIntoPromptAndTip)
{
    EXPECT_EQ(CommandPrompt(57665), QString::fromUtf8("退出应用程序；提示保存文档"));
    EXPECT_EQ(CommandTip(57665), QString::fromUtf8("退出"));
    EXPECT_EQ(CommandPrompt(32976), QString::fromUtf8("从服务器更新兴趣点和兴趣点类型。"));
    EXPECT_TRUE(CommandTip(32976).isEmpty());
    EXPECT_TRUE(LoadStringId(1).isEmpty());
}

} // namespace
