#include "AppTestSupport.h"

#include "storage/settings/ConfigData.h"
#include "storage/ui/CCfgAlarmDlg.h"
#include "storage/ui/CCfgNormalDlg.h"
#include "storage/ui/CCfgServerDlg.h"
#include "storage/ui/CConfigDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

class ConfigDlgTest : public ::testing::Test {
protected:
    void SetUp() override { GuiApp(); }

    std::unique_ptr<CConfigDlg> MakeSheet()
    {
        ConfigFollowUps followUps;
        followUps.serverApplied = [this] {
            ++serverApplied;
            hostAtFollowUp = settings.Host;
        };
        followUps.normalApplied = [this] { ++normalApplied; };
        auto sheet = std::make_unique<CConfigDlg>(settings, path, std::move(followUps));
        sheet->show();
        ProcessPending();
        return sheet;
    }
    ConfigData Reload() const
    {
        ConfigData read;
        EXPECT_TRUE(read.Load(path));
        return read;
    }

    TempFolder folder;
    std::string path = folder.File("Config.xml");
    ConfigData settings;
    int serverApplied = 0;
    int normalApplied = 0;
    std::string hostAtFollowUp;
};

TEST_F(ConfigDlgTest, ApplyingTheServerPageWritesTheFileAndHandsOnTheNewServerList)
{
    auto sheet = MakeSheet();
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
    sheet->ServerPage()->HostEdit()->setText(QStringLiteral("http://10.0.0.1:8001; http://10.0.0.2:8001"));
    sheet->ServerPage()->MapDescrUrlEdit()->setText(QStringLiteral("http://geo/desc?a=1&b=2"));
    sheet->ServerPage()->UpdateUrlEdit()->clear();
    ASSERT_TRUE(sheet->ApplyButton()->isEnabled());

    sheet->ApplyButton()->click();

    EXPECT_EQ(serverApplied, 1);
    EXPECT_EQ(hostAtFollowUp, "http://10.0.0.1:8001; http://10.0.0.2:8001"); // the record is set first
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
    EXPECT_TRUE(sheet->isVisible()); // Apply keeps the sheet open
    const ConfigData read = Reload();
    EXPECT_EQ(read.Host, "http://10.0.0.1:8001; http://10.0.0.2:8001");
    EXPECT_EQ(read.MapDescrUrl, "http://geo/desc?a=1&b=2");
    EXPECT_EQ(read.UpdateUrl, "");
}

TEST_F(ConfigDlgTest, OkWritesAlarmSwitchesThatMarkNothingOnTheirOwn)
{
    auto sheet = MakeSheet();
    sheet->SetActivePage(1);
    sheet->AlarmPage()->PopWndCheck()->click();
    sheet->AlarmPage()->AudioReadCheck()->click();
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());

    sheet->OkButton()->click();

    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    const ConfigData read = Reload();
    EXPECT_FALSE(read.PopWnd);
    EXPECT_FALSE(read.AudioRead);
    EXPECT_FALSE(settings.PopWnd);
    // The pages that were shown are applied; the general page was never shown.
    EXPECT_EQ(serverApplied, 1);
    EXPECT_EQ(normalApplied, 0);
}

TEST_F(ConfigDlgTest, GeneralPageStoresTheSatelliteIndexAndAppliesCustomNames)
{
    settings.HisStars = 9; // outside the list: nothing is selected
    auto sheet = MakeSheet();
    sheet->SetActivePage(2);
    CCfgNormalDlg* page = sheet->NormalPage();
    ASSERT_EQ(page->HisStarsList()->count(), 9);
    EXPECT_EQ(page->HisStarsList()->itemText(0), QString::fromUtf8("不过滤"));
    EXPECT_EQ(page->HisStarsList()->itemText(3), QString::fromUtf8("3颗星"));
    EXPECT_EQ(page->HisStarsList()->currentIndex(), -1);
    page->DisplayUserNameCheck()->click();

    sheet->OkButton()->click();
    EXPECT_EQ(Reload().HisStars, -1);
    EXPECT_TRUE(Reload().DisplayUserName);
    EXPECT_EQ(normalApplied, 1);

    auto again = MakeSheet();
    again->SetActivePage(2);
    again->NormalPage()->HisStarsList()->setCurrentIndex(0); // "不过滤"
    EXPECT_TRUE(again->ApplyButton()->isEnabled());
    again->ApplyButton()->click();
    EXPECT_EQ(Reload().HisStars, 0);
}

TEST_F(ConfigDlgTest, CancelLeavesTheSettingsAndTheFileAsTheyWere)
{
    auto sheet = MakeSheet();
    sheet->ServerPage()->HostEdit()->setText(QStringLiteral("http://elsewhere"));
    sheet->CancelButton()->click();
    EXPECT_EQ(settings.Host, kDefaultHost);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(serverApplied, 0);
}

TEST_F(ConfigDlgTest, AFileThatCannotBeWrittenKeepsTheSheetOpenWithoutFollowUp)
{
    path = folder.File("missing-folder/Config.xml");
    auto sheet = MakeSheet();
    sheet->ServerPage()->HostEdit()->setText(QStringLiteral("http://10.0.0.9"));
    sheet->OkButton()->click();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(serverApplied, 0);
    EXPECT_EQ(settings.Host, "http://10.0.0.9"); // memory keeps the new value
    EXPECT_TRUE(sheet->ApplyButton()->isEnabled());
}

} // namespace
