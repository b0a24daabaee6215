// Qt's own texts follow the program's language: the standard buttons of a message box or a
// dialog read in Chinese once the translations are installed.

#include "startup/QtTranslations.h"
#include "../ui/GuiTestSupport.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(QtTranslations, StandardButtonsReadInChinese)
{
    GuiApp();
    ASSERT_TRUE(InstallQtTranslations(*QCoreApplication::instance()))
        << "Qt's zh_CN translations are missing: scripts/setup.sh installs qt6-translations-l10n";
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                             QDialogButtonBox::No);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text().remove(QLatin1Char('&')), U("确定"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), U("取消"));
    EXPECT_TRUE(buttons.button(QDialogButtonBox::Yes)->text().startsWith(U("是")));
    EXPECT_TRUE(buttons.button(QDialogButtonBox::No)->text().startsWith(U("否")));
}
