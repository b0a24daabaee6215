// The text-message linkage page and the stop-alarm settings dialog.

#include "RuleUiTestSupport.h"
#include "storage/TempFolder.h"

#include "rules/SmsTriggerManager.h"
#include "rules/StopAlarmConfig.h"
#include "rules/ui/CStopAlarmDlg.h"
#include "rules/ui/CTriggerSheet.h"
#include "rules/ui/CTriggerSmsPage.h"
#include "rules/ui/RuleList.h"
#include "storage/sms/DbTrigger.h"

#include <QCheckBox>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

class LinkageTest : public RuleUiTest {
protected:
    void SetUp() override
    {
        RuleUiTest::SetUp();
        ASSERT_TRUE(linkage.Load(folder.path));
    }
    TempFolder folder;
    SmsTriggerManager linkage{std::chrono::milliseconds(5)};
};

TEST_F(LinkageTest, NumbersAreCheckedListedAndStored)
{
    ASSERT_TRUE(linkage.SetTrigger(SmsTrigger{"r1", "13800000001,13800000002,"}));
    CTriggerSheet sheet(linkage, "r1");
    CTriggerSmsPage& page = *sheet.Page();
    EXPECT_EQ(page.List()->Texts(), (QStringList{"13800000001", "13800000002"}));

    struct Case {
        const char* typed;
        const char* message; // empty: accepted
    };
    const Case cases[] = {
        {"13800000001", "该号码已经添加过了."},
        {"13800000003,13800000004", "号码只能由数字组成(可以\"+\"开头),最多20个字符."},
        {"1380000 0003", "号码只能由数字组成(可以\"+\"开头),最多20个字符."},
        {"+8613800000003", ""},
        {"13800000004", ""},
        {"13800000005", ""},
        {"13800000006", "对不起,最多只能添加5个号码."},
    };
    for (const Case& c : cases) {
        messages.clear();
        page.NumberEdit()->setText(c.typed);
        page.OnAdd();
        EXPECT_EQ(LastMessage(), U(c.message)) << c.typed;
    }
    EXPECT_EQ(page.List()->rowCount(), 5);

    // Rows 1 and 3 of the five go.
    page.List()->setSelectionMode(QAbstractItemView::MultiSelection);
    page.List()->selectRow(1);
    page.List()->selectRow(3);
    page.OnDelete();
    EXPECT_EQ(page.List()->Texts(), (QStringList{"13800000001", "+8613800000003", "13800000005"}));
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    SmsTrigger stored;
    ASSERT_TRUE(linkage.FindTrigger("r1", &stored));
    EXPECT_EQ(stored.simNos, "13800000001,+8613800000003,13800000005,");

    // An emptied list removes the link, row and memory.
    CTriggerSheet again(linkage, "r1");
    again.Page()->OnClear();
    again.accept();
    EXPECT_FALSE(linkage.FindTrigger("r1", nullptr));
    DbTrigger store;
    ASSERT_TRUE(store.Open(folder.path));
    SmsTriggerMap rows;
    ASSERT_TRUE(store.SelectAll(rows));
    EXPECT_TRUE(rows.empty());
}

class StopAlarmDlgTest : public RuleUiTest {
protected:
    void SetUp() override
    {
        RuleUiTest::SetUp();
        setenv("CORVANE_HOME", home.path.c_str(), 1);
        std::filesystem::create_directories(home.path + "Config");
    }
    void TearDown() override
    {
        unsetenv("CORVANE_HOME");
        RuleUiTest::TearDown();
    }
    TempFolder home;
    StopAlarmConfig config;
};

TEST_F(StopAlarmDlgTest, SpansAreCheckedAsTypedAndSavedAndReadBack)
{
    CStopAlarmDlg dialog(config);
    const std::pair<const char*, const char*> refused[] = {
        {":10:00", "开始时间格式不符."}, {"10:00", "开始时间格式不符."}, {"08:00:00", "结束时间格式不符."}};
    for (const auto& [start, message] : refused) {
        Type(dialog, 1192, start);
        Type(dialog, 1110, std::string(start) == "08:00:00" ? "18:30" : "18:30:00");
        Click(dialog, 1190);
        EXPECT_EQ(LastMessage(), U(message)) << start;
    }
    Click(dialog, 1191);
    EXPECT_EQ(LastMessage(), U("请选择一条记录."));
    Type(dialog, 1192, "8:5:0");
    Type(dialog, 1110, "18:30:00");
    Click(dialog, 1190);
    auto* spans = Find<RuleList>(dialog, "List1189");
    ASSERT_EQ(spans->rowCount(), 1);
    EXPECT_EQ(spans->Text(0, 0), "8:5:0") << "shown as typed";
    Find<QCheckBox>(dialog, "Check1188")->setChecked(true);
    Type(dialog, 1109, "abc");
    Click(dialog, 1);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    StopAlarmSettings saved;
    config.Get(saved);
    EXPECT_TRUE(saved.PoiEnabled);
    EXPECT_EQ(saved.PoiDistance, 0);
    EXPECT_EQ(saved.TimeSpans, (std::vector<TimeSpan>{{8 * 3600 + 5 * 60, 18 * 3600 + 30 * 60}}));
    CStopAlarmDlg reopened(config);
    EXPECT_EQ(Find<RuleList>(reopened, "List1189")->Text(0, 0), "08:05:00");
}

TEST_F(StopAlarmDlgTest, AFailedSaveIsToldAndKeepsThePreviousFileAndSettings)
{
    StopAlarmSettings before;
    before.PoiTimeout = 77;
    config.Set(before);
    ASSERT_TRUE(config.Save());
    const std::string file = StopAlarmConfig::FilePath();
    const std::string previous = ReadFile(file);

    // The Config folder cannot take a new file: the save fails.
    std::filesystem::permissions(home.path + "Config", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool writable = ::access((home.path + "Config").c_str(), W_OK) == 0; // root writes anyway
    if (writable) {
        std::filesystem::permissions(home.path + "Config", std::filesystem::perms::owner_all);
        std::filesystem::remove(file);
        std::filesystem::create_directories(file); // a folder in the file's place
    }
    CStopAlarmDlg dialog(config);
    Type(dialog, 1108, "999");
    Click(dialog, 1);
    EXPECT_EQ(LastMessage(), U("保存失败."));
    EXPECT_EQ(styles.back() & 0xF0, MB_ICONSTOP);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    StopAlarmSettings now;
    config.Get(now);
    EXPECT_EQ(now.PoiTimeout, 77) << "the settings in force are what the file says";
    if (!writable) {
        EXPECT_EQ(ReadFile(file), previous);
    }
    std::filesystem::permissions(home.path + "Config", std::filesystem::perms::owner_all);
}

} // namespace
