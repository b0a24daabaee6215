// The rule windows in the running program against the simulators: rules made in the rule pane,
// bound to a branch of the target tree, downloaded again, and breaking vehicles raising alarms.

#include "ProgramHarness.h"

#include "datacenter/RuleChanges.h"
#include "rules/RuleChecker.h"
#include "rules/RuleRegistry.h"
#include "rules/ui/CAlarmTipDlg.h"
#include "rules/ui/CBatchRelationDlg.h"
#include "rules/ui/CRulePane.h"
#include "rules/ui/CRuleSpeedDlg.h"
#include "rules/ui/ModalRun.h"
#include "rules/ui/RuleList.h"
#include "storage/ProgramFolders.h"
#include "storage/alarm/DbRecord.h"
#include "storage/rules/DbRelation.h"
#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"
#include "ui/tree/TargetTreeItem.h"
#include "../storage/StoreTestHelpers.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include <set>

namespace {

const char kFirstTeam[] = "0001000100010101";  // 城区配送部一队, 20 vehicles
const char kSecondTeam[] = "0001000100010102"; // 城区配送部二队, 20 vehicles
const char kDistrict[] = "00010001000101";     // 北京城区配送部: both teams

class RuleWindowsProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        ASSERT_TRUE(sims.started);
        SetMessageBoxHook([this](const QString&, const QString& text, int) {
            messages.push_back(text);
            return IDYES;
        });
    }
    void TearDown() override
    {
        SetModalHook(nullptr);
        if (app && app->MainFrame()) {
            app->MainFrame()->close();
            app->ExitInstance();
        }
        app.reset();
        backend.reset();
        SetMessageBoxHook(nullptr);
    }

    void Start(std::function<void()> beforePushLogin = {})
    {
        backend = std::make_unique<ProgramBackend>(sims.BackendOptions());
        CCorvaneApp::Options options;
        options.runLogin = [this, beforePushLogin](CCorvaneApp& a) {
            if (!ProgramHarness::LogInThroughDialog(a, QStringLiteral("demo"), {QStringLiteral("demo123")}))
                return false;
            if (beforePushLogin)
                beforePushLogin();
            return true;
        };
        app = std::make_unique<CCorvaneApp>(*backend, video, history, options);
        ASSERT_TRUE(app->InitInstance());
        pane = Frame().PaneContent<CRulePane>(res::ID_RULE_PANE);
        ASSERT_NE(pane, nullptr);
        tree = Frame().PaneContent<CTargetPane>(res::ID_TARGET_PANE)->Tree();
        ASSERT_NE(tree, nullptr);
    }
    CMainFrame& Frame() const { return *app->MainFrame(); }
    CDataManager& Data() const { return *backend->DataManager(); }
    bool Settled() const
    {
        return WaitFor([this] { return pane->PendingChanges() == 0; }, 10000) &&
               backend->RuleChangesOf()->Worker().WaitIdle(std::chrono::seconds(20));
    }

    // "添加速度报警" in the pane, as the operator fills the dialog.
    std::string AddSpeedRule(const QString& name, const QString& limit)
    {
        SetModalHook([name, limit](QDialog& dialog) {
            auto* speed = qobject_cast<CRuleSpeedDlg*>(&dialog);
            if (!speed)
                return int(QDialog::Rejected);
            speed->findChild<QLineEdit*>("Edit1068")->setText(name);
            speed->findChild<QLineEdit*>("Edit1095")->setText(limit);
            speed->findChild<QAbstractButton*>("Button1084")->click();
            speed->findChild<QAbstractButton*>("Button1")->click();
            return speed->result();
        });
        EXPECT_TRUE(pane->RunCommand(res::ID_RULE_ADD_SPEED));
        EXPECT_TRUE(Settled());
        for (const auto& rule : Data().Rules().ListRules())
            if (AnsiToQString(rule->name) == name)
                return rule->id;
        return {};
    }

    QTreeWidgetItem* GroupItem(const char* groupId) const
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const TargetTreeItem* data = CTargetTree::ItemData(*it);
            if (data && data->kind == 1 && data->id == groupId)
                return *it;
        }
        return nullptr;
    }
    std::vector<std::string> TargetsUnder(QTreeWidgetItem* item) const
    {
        std::vector<QTreeWidgetItem*> under;
        tree->CollectItems(item, under);
        std::vector<std::string> ids;
        for (QTreeWidgetItem* each : under)
            if (const TargetTreeItem* data = CTargetTree::ItemData(each); data && data->kind == 2)
                ids.push_back(data->id);
        return ids;
    }
    // "规则" on the selected tree item, the batch dialog with every rule of `names` checked.
    void BatchBind(QTreeWidgetItem* item, const std::vector<QString>& names)
    {
        tree->SelectItem(item);
        SetModalHook([names](QDialog& dialog) {
            auto* batch = qobject_cast<CBatchRelationDlg*>(&dialog);
            if (!batch)
                return int(QDialog::Rejected);
            for (int row = 0; row < batch->List()->rowCount(); ++row)
                for (const QString& name : names)
                    if (batch->List()->Text(row) == name)
                        batch->SetChecked(row, true);
            batch->accept();
            return batch->result();
        });
        ASSERT_TRUE(Frame().RunCommand(res::ID_TREE_RULES));
        ASSERT_TRUE(Settled());
    }
    std::size_t Checkers(const std::string& targetId) const { return Data().Rules().GetCheckers(targetId).size(); }

    ProgramHarness sims;
    NullVideoLibrary video;
    NullHistoryStore history;
    std::unique_ptr<ProgramBackend> backend;
    std::unique_ptr<CCorvaneApp> app;
    CRulePane* pane = nullptr;
    CTargetTree* tree = nullptr;
    std::vector<QString> messages;
};

TEST_F(RuleWindowsProgramTest, ABranchOfThirtyVehiclesIsBoundToTwoRules)
{
    Start();
    const std::string slow = AddSpeedRule(U("慢速"), "30");
    const std::string fast = AddSpeedRule(U("快速"), "90");
    ASSERT_FALSE(slow.empty());
    ASSERT_FALSE(fast.empty());
    EXPECT_EQ(sims.web->Received().OfKind("LUWEPAddDrRule").size(), 2u);

    // The first team takes in ten vehicles of the second: a branch of thirty.
    QTreeWidgetItem* first = GroupItem(kFirstTeam);
    QTreeWidgetItem* second = GroupItem(kSecondTeam);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (int i = 0; i < 10; ++i)
        first->addChild(second->takeChild(0));
    const std::vector<std::string> branch = TargetsUnder(first);
    ASSERT_EQ(branch.size(), 30u);

    sims.web->Received().Clear();
    BatchBind(first, {U("慢速"), U("快速")});
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();

    const auto binds = sims.web->Received().OfKind("LUWEPTRuleBIND");
    ASSERT_EQ(binds.size(), 60u);
    std::set<std::string> sent;
    for (const auto& request : binds)
        for (const auto& target : branch)
            for (const auto& rule : {slow, fast})
                if (request.raw.find("<TR targetid='" + target + "' ruleid='" + rule + "'/>") != std::string::npos)
                    sent.insert(target + "/" + rule);
    EXPECT_EQ(sent.size(), 60u) << "one request per vehicle and rule";

    const auto stored = Rows(GetDataDir() + "Relation.db", "SELECT target_id || '/' || rule_id FROM rule");
    EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()), sent);
    for (const auto& target : branch)
        EXPECT_EQ(Checkers(target), 2u) << target;
    EXPECT_EQ(Checkers(TargetsUnder(second).front()), 0u) << "vehicles outside the branch are not bound";
}

TEST_F(RuleWindowsProgramTest, TheRuleDownloadReplacesTheRulesOnlyWhenEveryDownloadSucceeded)
{
    Start();
    const std::string local = AddSpeedRule(U("本地规则"), "50");
    ASSERT_EQ(pane->List()->rowCount(), 1);

    sims.web->FailRuleDownload(2); // the region rules cannot be had
    messages.clear();
    ASSERT_TRUE(Frame().RunCommand(res::ID_SYS_DOWNLOAD_RULES));
    ASSERT_TRUE(WaitFor([&] { return !messages.empty(); }, 20000));
    EXPECT_EQ(messages.back(), U("下载失败"));
    EXPECT_EQ(pane->List()->rowCount(), 1) << "the rules in force stay";
    EXPECT_NE(Data().Rules().FindRule(local), nullptr);
    EXPECT_EQ(Rows(GetDataDir() + "Rule.db", "SELECT rule_id FROM speed_rule"), std::vector<std::string>{local});

    sims.web->FailRuleDownload(0);
    messages.clear();
    ASSERT_TRUE(Frame().RunCommand(res::ID_SYS_DOWNLOAD_RULES));
    ASSERT_TRUE(WaitFor([&] { return !messages.empty(); }, 20000));
    EXPECT_EQ(messages.back(), U("操作成功."));
    // The server's rules: the fixture's and the one the pane sent it.
    const std::size_t expected = DemoFixture().root["rules"].size() + 1;
    EXPECT_EQ(Data().Rules().ListRules().size(), expected);
    EXPECT_EQ(static_cast<std::size_t>(pane->List()->rowCount()), expected);
    EXPECT_NE(Data().Rules().FindRule(local), nullptr);
}

TEST_F(RuleWindowsProgramTest, ASixtyKilometreRuleBoundToABranchRaisesAlarmsThatAreStored)
{
    Start([this] {
        // The district is watched, as after "添加监控" on its branch.
        for (const auto& target : DemoFixture().root["targets"])
            if (target["groupId"].asString().rfind(kDistrict, 0) == 0)
                Data().Live().monitored.Add(target["id"].asString());
    });
    sims.push->SetPushRate(80);
    const std::string rule = AddSpeedRule(U("限速60"), "60");
    ASSERT_FALSE(rule.empty());
    BatchBind(GroupItem(kDistrict), {U("限速60")});

    CAlarmTipDlg& tip = CAlarmTipDlg::Instance();
    ASSERT_TRUE(WaitFor([&] { return tip.isVisible() && tip.AlarmText().contains(U("违反规则:限速60")); }, 60000))
        << "a rule alarm within a minute";
    sims.push->SetPushRate(0);
    // The main window with the rule pane in front.
    if (QDockWidget* dock = Frame().Pane(res::ID_RULE_PANE)) {
        dock->show();
        dock->raise();
    }
    ProcessPending();
    ASSERT_TRUE(Frame().grab().save(QStringLiteral(CORVANE_BUILD_FOLDER "/rule-program.png")));
    DbRecord store;
    ASSERT_TRUE(store.Open(GetDataDir()));
    std::vector<AlarmRecord> stored;
    ASSERT_TRUE(WaitFor([&] {
        stored.clear();
        store.Select("", "", "", "", stored);
        return std::any_of(stored.begin(), stored.end(), [](const AlarmRecord& r) {
            return r.alarmType == 1 && AnsiToQString(r.alarmName).contains(U("限速60"));
        });
    }, 10000));
}

} // namespace

namespace {

TEST_F(RuleWindowsProgramTest, TheRuleEntriesOfTheTreeTheListAndTheMapOpenTheirDialogs)
{
    Start();
    const Json::Value& first = DemoFixture().root["targets"][0];
    const std::string targetId = first["id"].asString();
    std::vector<std::pair<std::string, QString>> opened;
    SetModalHook([&](QDialog& dialog) {
        opened.emplace_back(dialog.objectName().toStdString(), dialog.windowTitle());
        return int(QDialog::Rejected);
    });

    // Nothing selected, no context target: the entries wait.
    tree->clearSelection();
    tree->setCurrentItem(nullptr);
    Frame().SetContextTargetId("");
    EXPECT_FALSE(Frame().RunCommand(res::ID_TREE_RULES));
    EXPECT_FALSE(Frame().RunCommand(res::ID_LIST_RULES));
    EXPECT_FALSE(Frame().RunCommand(res::ID_MAPMENU_RULES));

    QTreeWidgetItem* target = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it && !target; ++it)
        if (const TargetTreeItem* data = CTargetTree::ItemData(*it); data && data->kind == 2 && data->id == targetId)
            target = *it;
    ASSERT_NE(target, nullptr);
    tree->SelectItem(target);
    ASSERT_TRUE(Frame().RunCommand(res::ID_TREE_RULES));
    tree->SelectItem(tree->topLevelItem(0)); // the root: every target
    ASSERT_TRUE(Frame().RunCommand(res::ID_TREE_RULES));
    Frame().SetContextTargetId(targetId);
    ASSERT_TRUE(Frame().RunCommand(res::ID_LIST_RULES));
    ASSERT_TRUE(Frame().RunCommand(res::ID_MAPMENU_RULES));

    const QString shown = QString::fromStdString(first["customName"].asString());
    const QString plain = QString::fromStdString(first["name"].asString());
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[0].first, "Dialog196");
    EXPECT_TRUE(opened[0].second == shown || opened[0].second == plain) << opened[0].second.toStdString();
    EXPECT_EQ(opened[1], (std::pair<std::string, QString>{"Dialog197", U("全部")}));
    EXPECT_EQ(opened[2].first, "Dialog196");
    EXPECT_EQ(opened[3].first, "Dialog196");
    EXPECT_EQ(opened[3].second, opened[0].second);
}

} // namespace
