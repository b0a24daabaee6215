#include "AppTestSupport.h"

#include "startup/CAboutDlg.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The version the operator reads in the about box is the one the status bar shows and the
// version check compares: a project version left behind shows here first.
TEST(AboutDlgTest, ShowsTheProgramVersionAndThePageLink)
{
    GuiApp();
    CAboutDlg dialog(QStringLiteral("http://example.test/page"));
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Corvane Version 5.0.0.227")))
        << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialog.LinkButton()->text(), QStringLiteral("http://example.test/page"));
}

} // namespace
