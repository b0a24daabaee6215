// The rule pane: its list, its commands' order (store, server, registry) and what it tells.

#include "RuleUiTestSupport.h"
#include "storage/StoreTestHelpers.h"
#include "storage/TempFolder.h"

#include "datacenter/RuleServer.h"
#include "rules/RuleRegistry.h"
#include "rules/SmsTriggerManager.h"
#include "rules/StopAlarmConfig.h"
#include "rules/ui/CRulePane.h"
#include "rules/ui/CRuleSpeedDlg.h"
#include "rules/ui/CStopAlarmDlg.h"
#include "rules/ui/CTriggerSheet.h"
#include "rules/ui/RuleList.h"
#include "storage/rules/DbRule.h"

#include <QAction>
#include <mutex>

namespace {

// Notes, at each request, whether Rule.db and the registry already had the rule.
class OrderServer : public RuleServer {
public:
    OrderServer(std::string folder, const RuleRegistry& registry) : folder_(std::move(folder)), registry_(registry) {}
    bool AddRule(const Rule& rule) override { return Note("add", rule.id); }
    bool EditRule(const Rule& rule) override { return Note("edit", rule.id); }
    bool DeleteRule(const std::string& id) override { return Note("delete", id); }
    bool BindRule(const std::string&, const std::string&) override { return true; }
    bool UnbindRule(const std::string&, const std::string&) override { return true; }
    bool UnbindAllRules(const std::string&) override { return true; }

    std::vector<std::string> Notes() const
    {
        std::lock_guard guard(mutex_);
        return notes_;
    }
    std::atomic<bool> fail{false};

private:
    bool Note(const char* what, const std::string& id)
    {
        const auto stored = Rows(folder_ + "Rule.db", "SELECT rule_name FROM speed_rule WHERE rule_id = '" + id + "'");
        const auto rule = registry_.FindRule(id);
        std::lock_guard guard(mutex_);
        notes_.push_back(std::string(what) + " stored:" + (stored.empty() ? "-" : stored[0]) +
                         " registry:" + (rule ? rule->name : "-"));
        return !fail;
    }
    std::string folder_;
    const RuleRegistry& registry_;
    mutable std::mutex mutex_;
    std::vector<std::string> notes_;
};

class RulePaneTest : public RuleUiTest {
protected:
    void SetUp() override
    {
        RuleUiTest::SetUp();
        linkage.Load(folder.path);
        RulePaneParts parts;
        parts.registry = &registry;
        parts.changes = changes;
        parts.linkage = &linkage;
        parts.stopAlarm = &stopAlarm;
        parts.newId = [this] { return "rule-" + std::to_string(++ids); };
        pane = std::make_unique<CRulePane>(parts);
    }
    void TearDown() override
    {
        pane.reset();
        RuleUiTest::TearDown();
    }
    // The speed dialog, given a name and a span, then OK.
    void SaveSpeedDialogAs(const QString& name)
    {
        SetModalHook([name](QDialog& dialog) {
            auto* speed = qobject_cast<CRuleSpeedDlg*>(&dialog);
            EXPECT_NE(speed, nullptr);
            if (!speed)
                return int(QDialog::Rejected);
            speed->findChild<QLineEdit*>("Edit1068")->setText(name);
            if (speed->findChild<RuleList*>("List1081")->rowCount() == 0)
                speed->findChild<QAbstractButton*>("Button1084")->click();
            speed->findChild<QAbstractButton*>("Button1")->click();
            return speed->result();
        });
    }
    bool Settled() { return WaitFor([this] { return pane->PendingChanges() == 0; }, 5000); }
    QStringList Names() const { return pane->List()->Texts(0); }

    TempFolder folder;
    RuleRegistry registry;
    OrderServer server{folder.path, registry};
    SmsTriggerManager linkage{std::chrono::milliseconds(5)};
    StopAlarmConfig stopAlarm;
    std::shared_ptr<RuleChanges> changes = std::make_shared<RuleChanges>(server, registry, folder.path, &linkage);
    std::unique_ptr<CRulePane> pane;
    int ids = 0;
};

TEST_F(RulePaneTest, AddEditAndDeleteGoToTheStoreThenTheServerThenTheRegistryAndTheList)
{
    SaveSpeedDialogAs("first");
    ASSERT_TRUE(pane->RunCommand(32924));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Names(), QStringList{"first"});
    EXPECT_EQ(pane->List()->Text(0, 1), U("速度报警"));

    pane->List()->selectRow(0);
    SaveSpeedDialogAs("renamed");
    ASSERT_TRUE(pane->RunCommand(128));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Names(), QStringList{"renamed"});

    pane->List()->selectRow(0);
    answer = IDNO;
    ASSERT_TRUE(pane->RunCommand(129));
    EXPECT_EQ(Names(), QStringList{"renamed"}) << "No: nothing happens";
    answer = IDYES;
    ASSERT_TRUE(pane->RunCommand(129));
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Names().isEmpty());

    EXPECT_EQ(server.Notes(), (std::vector<std::string>{"add stored:first registry:-",
                                                          "edit stored:renamed registry:first",
                                                          "delete stored:- registry:renamed"}));
    EXPECT_EQ(messages, (std::vector<QString>{U("确定要执行?"), U("确定要执行?")}));
}

TEST_F(RulePaneTest, ListsByIdWithTheKindsTextsAndNothingSelectedDoesNothing)
{
    auto add = [&](std::shared_ptr<Rule> rule, const char* id, const char* name) {
        rule->id = id;
        rule->name = name;
        registry.SetRule(rule);
    };
    add(std::make_shared<SpeedRule>(), "c", "same");
    add(std::make_shared<RegionRule>(), "a", "same");
    add(std::make_shared<LineRule>(), "b", "line");
    add(std::make_shared<PointRule>(), "d", "point");
    auto odd = std::make_shared<SpeedRule>();
    odd->type = 9;
    add(odd, "e", "odd");
    pane->RefreshRules();
    EXPECT_EQ(Names(), (QStringList{"same", "line", "same", "point", "odd"}));
    EXPECT_EQ(pane->List()->Texts(1),
              (QStringList{U("区域报警"), U("线路报警"), U("速度报警"), U("定点报警"), U("未知")}));

    // Nothing selected: edit, delete and linkage wait; no message.
    EXPECT_FALSE(pane->RunCommand(128));
    EXPECT_FALSE(pane->RunCommand(129));
    EXPECT_FALSE(pane->RunCommand(204));
    EXPECT_FALSE(pane->CommandAction(32973)->isEnabled()) << "no signal-lost alarm: its entry waits";
    EXPECT_TRUE(messages.empty());

    // Several selected: the first one counts; a rule of no kind is not edited.
    pane->List()->setSelectionMode(QAbstractItemView::MultiSelection);
    pane->List()->selectRow(4);
    pane->List()->selectRow(1);
    std::string opened;
    SetModalHook([&](QDialog& dialog) {
        opened = dialog.objectName().toStdString();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(pane->RunCommand(128));
    EXPECT_EQ(opened, "Dialog194") << "the line rule of row 1";
    pane->List()->clearSelection();
    pane->List()->selectRow(4);
    opened.clear();
    ASSERT_TRUE(pane->RunCommand(128));
    EXPECT_EQ(opened, "");

    pane->SearchEdit()->setText("sam");
    EXPECT_EQ(Names(), (QStringList{"same", "same"}));
}

TEST_F(RulePaneTest, CancellingStoresNothingAndAFailedStoreOrRequestIsTold)
{
    SetModalHook([](QDialog&) { return int(QDialog::Rejected); });
    ASSERT_TRUE(pane->RunCommand(32927));
    EXPECT_TRUE(Rows(folder.File("Rule.db"), "SELECT rule_id FROM region_rule").empty());
    EXPECT_TRUE(server.Notes().empty());

    server.fail = true;
    SaveSpeedDialogAs("offline");
    ASSERT_TRUE(pane->RunCommand(32924));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Names(), QStringList{"offline"}) << "kept locally";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(styles.back() & 0xF0, MB_ICONEXCLAMATION);

    // A store that refuses the rule: the stop icon, nothing sent.
    {
        CDataBase db;
        ASSERT_TRUE(db.Open(folder.File("Rule.db")));
        ASSERT_TRUE(db.Execute("CREATE TRIGGER refuse BEFORE INSERT ON speed_rule BEGIN SELECT RAISE(ABORT, 'x'); END"));
    }
    const std::size_t sent = server.Notes().size();
    SaveSpeedDialogAs("refused");
    ASSERT_TRUE(pane->RunCommand(32924));
    EXPECT_EQ(LastMessage(), U("保存到数据库文件失败."));
    EXPECT_EQ(styles.back() & 0xF0, MB_ICONSTOP);
    EXPECT_EQ(pane->PendingChanges(), 0);
    EXPECT_TRUE(changes->Worker().WaitIdle(std::chrono::seconds(5)));
    EXPECT_EQ(server.Notes().size(), sent);
}

TEST_F(RulePaneTest, ClearingAsksThenEmptiesEverything)
{
    SaveSpeedDialogAs("a");
    ASSERT_TRUE(pane->RunCommand(32924));
    EXPECT_FALSE(pane->CommandAction(32924)->isEnabled()) << "the next change waits for this one";
    ASSERT_TRUE(Settled());
    SaveSpeedDialogAs("b");
    ASSERT_TRUE(pane->RunCommand(32924));
    ASSERT_TRUE(Settled());
    ASSERT_EQ(Names().size(), 2);
    answer = IDYES;
    ASSERT_TRUE(pane->RunCommand(130));
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Names().isEmpty());
    EXPECT_TRUE(registry.ListRules().empty());
    EXPECT_TRUE(Rows(folder.File("Rule.db"), "SELECT rule_id FROM speed_rule").empty());
}

TEST_F(RulePaneTest, TheLinkageAndTheStopAlarmSettingsOpenFromTheToolBar)
{
    auto rule = std::make_shared<SpeedRule>();
    rule->id = "r1";
    rule->name = "r";
    registry.SetRule(rule);
    pane->RefreshRules();
    pane->List()->selectRow(0);
    std::vector<std::string> opened;
    SetModalHook([&](QDialog& dialog) {
        opened.push_back(dialog.objectName().toStdString());
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(pane->RunCommand(204));
    ASSERT_TRUE(pane->RunCommand(32972));
    EXPECT_EQ(opened, (std::vector<std::string>{"TriggerSheet", "Dialog252"}));
}

} // namespace
