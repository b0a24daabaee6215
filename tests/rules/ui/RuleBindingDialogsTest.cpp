// The binding dialog of one target and the batch dialog's choice.

#include "RuleUiTestSupport.h"
#include "storage/StoreTestHelpers.h"
#include "storage/TempFolder.h"

#include "datacenter/RuleServer.h"
#include "rules/RuleChecker.h"
#include "rules/RuleRegistry.h"
#include "rules/SpeedRule.h"
#include "rules/ui/CBatchRelationDlg.h"
#include "rules/ui/CRuleRelationDlg.h"
#include "rules/ui/RuleList.h"
#include "storage/rules/DbRelation.h"

#include <QRadioButton>

namespace {

class QuietServer : public RuleServer {
public:
    bool AddRule(const Rule&) override { return true; }
    bool EditRule(const Rule&) override { return true; }
    bool DeleteRule(const std::string&) override { return true; }
    bool BindRule(const std::string&, const std::string&) override { return true; }
    bool UnbindRule(const std::string&, const std::string&) override { return true; }
    bool UnbindAllRules(const std::string&) override { return true; }
};

class RuleBindingDialogsTest : public RuleUiTest {
protected:
    void SetUp() override
    {
        RuleUiTest::SetUp();
        for (const auto& [id, name] : std::vector<std::pair<const char*, const char*>>{
                 {"r1", "delta"}, {"r2", "alpha"}, {"r3", "charlie"}, {"r4", "bravo"}}) {
            auto rule = std::make_shared<SpeedRule>();
            rule->id = id;
            rule->name = name;
            registry.SetRule(rule);
        }
        registry.BindRule("r1", "t1");
        registry.BindRule("r3", "t1");
        registry.BindRule("r2", "t2");
        DbRelation store;
        ASSERT_TRUE(store.Open(folder.path));
        ASSERT_TRUE(store.CreateTable());
    }
    std::vector<std::string> Checked(const std::string& target) const
    {
        std::vector<std::string> ids;
        for (const auto& checker : registry.GetCheckers(target))
            ids.push_back(checker->RuleId());
        return ids;
    }

    TempFolder folder;
    RuleRegistry registry;
    QuietServer server;
    RuleChanges changes{server, registry, folder.path, nullptr};
};

TEST_F(RuleBindingDialogsTest, MovingRowsKeepsNameOrderAndSaveGivesTheTargetExactlyTheRightList)
{
    CRuleRelationDlg dialog("t1", U("车一"), registry, changes, {});
    EXPECT_EQ(dialog.windowTitle(), U("车一"));
    EXPECT_EQ(dialog.Unbound()->Texts(), (QStringList{"alpha", "bravo"}));
    EXPECT_EQ(dialog.Bound()->Texts(), (QStringList{"charlie", "delta"}));

    dialog.Unbound()->selectRow(1); // bravo
    dialog.OnMoveRight();
    EXPECT_EQ(dialog.Unbound()->Texts(), QStringList{"alpha"});
    EXPECT_EQ(dialog.Unbound()->FirstSelected(), 0) << "the row above takes the selection";
    EXPECT_EQ(dialog.Bound()->Texts(), (QStringList{"bravo", "charlie", "delta"}));
    dialog.Bound()->selectRow(2); // delta
    dialog.OnMoveLeft();
    dialog.Unbound()->clearSelection();
    dialog.OnMoveRight(); // nothing selected: nothing moves
    EXPECT_EQ(dialog.Unbound()->Texts(), (QStringList{"alpha", "delta"}));

    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(changes.Worker().WaitIdle(std::chrono::seconds(5)));
    auto checked = Checked("t1");
    std::sort(checked.begin(), checked.end());
    EXPECT_EQ(checked, (std::vector<std::string>{"r3", "r4"}));
    EXPECT_EQ(Checked("t2"), std::vector<std::string>{"r2"}) << "other targets are untouched";
    auto stored = Rows(folder.File("Relation.db"), "SELECT rule_id FROM rule WHERE target_id = 't1'");
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, (std::vector<std::string>{"r3", "r4"}));
}

TEST_F(RuleBindingDialogsTest, AStoreThatCannotBeOpenedKeepsTheDialogOpenAndTheCheckers)
{
    TempFolder gone("-gone");
    RuleChanges lost(server, registry, gone.path + "missing/", nullptr);
    CRuleRelationDlg dialog("t1", QString(), registry, lost, {});
    dialog.show();
    dialog.Bound()->selectRow(0);
    dialog.OnMoveLeft();
    dialog.accept();
    EXPECT_EQ(LastMessage(), U("打开数据库文件失败"));
    EXPECT_EQ(styles.back() & 0xF0, MB_ICONSTOP);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Checked("t1"), (std::vector<std::string>{"r1", "r3"})) << "the target stays checked";
}

TEST_F(RuleBindingDialogsTest, TheBatchDialogHandsBackTheCheckedRulesAndTheMode)
{
    CBatchRelationDlg dialog(U("全部"), registry);
    EXPECT_EQ(dialog.windowTitle(), U("全部"));
    ASSERT_EQ(dialog.List()->Texts(), (QStringList{"alpha", "bravo", "charlie", "delta"}));
    dialog.SetChecked(3, true);
    dialog.SetChecked(1, true);
    dialog.accept();
    EXPECT_EQ(dialog.ChosenRuleIds(), (std::vector<std::string>{"r4", "r1"}));
    EXPECT_TRUE(dialog.IsAdd());

    CBatchRelationDlg unbind(QString(), registry);
    unbind.findChild<QRadioButton*>("Radio1111")->setChecked(true);
    unbind.accept();
    EXPECT_TRUE(unbind.ChosenRuleIds().empty());
    EXPECT_FALSE(unbind.IsAdd());
}

} // namespace
