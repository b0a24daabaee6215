#include "HttpSims.h"

#include "../storage/StoreTestHelpers.h"
#include "../storage/TempFolder.h"

#include "datacenter/DataCenter.h"
#include "datacenter/RuleDownload.h"
#include "datacenter/RuleLoading.h"
#include "rules/RuleChecker.h"
#include "rules/RuleRegistry.h"

#include <algorithm>

namespace {

const Json::Value& FixtureRule(int n) { return DemoFixture().root["rules"][n]; }
std::string FixtureRuleId(int n) { return FixtureRule(n)["id"].asString(); }
std::string FixtureTargetId(int n) { return DemoFixture().root["targets"][n]["id"].asString(); }

class RuleDataTest : public HttpSims {
protected:
    void SetUp() override
    {
        HttpSims::SetUp();
        dc.Profile() = profile;
        ASSERT_TRUE(dc.Login("demo", "demo123"));
        ASSERT_TRUE(dc.DownloadTargets());
    }

    std::vector<std::string> RegisteredIds() const
    {
        std::vector<std::string> ids;
        for (const auto& rule : registry.ListRules())
            ids.push_back(rule->id);
        return ids;
    }
    std::vector<std::string> CheckedRules(const std::string& targetId) const
    {
        std::vector<std::string> ids;
        for (const auto& checker : registry.GetCheckers(targetId))
            ids.push_back(checker->RuleId());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    std::vector<std::string> StoredRuleIds() const
    {
        std::vector<std::string> ids;
        for (const char* table : {"speed_rule", "point_rule", "line_rule", "region_rule"})
            for (const auto& id : Rows(folder.File("Rule.db"), std::string("SELECT rule_id FROM ") + table))
                ids.push_back(id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static std::vector<std::string> Sorted(std::vector<std::string> ids)
    {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    std::vector<std::string> AllFixtureRuleIds() const
    {
        return Sorted({FixtureRuleId(0), FixtureRuleId(1), FixtureRuleId(2), FixtureRuleId(3)});
    }
    // A rule the server gets after the first download.
    SpeedRule NewSpeedRule() const
    {
        SpeedRule rule;
        rule.id = "added-rule";
        rule.name = "new";
        rule.spans = {{0, 0, 0, 23, 0, 0}};
        return rule;
    }

    DataCenter dc;
    RuleRegistry registry;
    TempFolder folder;
};

TEST_F(RuleDataTest, DownloadRulesFillsTheFourCaches)
{
    ASSERT_TRUE(dc.DownloadRules());
    const auto sent = web->Received().OfKind("LUWEPGetEpRule");
    ASSERT_EQ(sent.size(), 4u);
    const char* order[] = {"3", "4", "1", "2"}; // line, point, speed, region
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(sent[i].raw.find("<MSGBODY><EPID>EP1001</EPID><RULETYPE>" + std::string(order[i]) + "</RULETYPE>"),
                  std::string::npos)
            << sent[i].raw;

    SpeedRule speed;
    ASSERT_TRUE(dc.ServerRules().speedRules.Find(FixtureRuleId(0), &speed));
    EXPECT_EQ(speed.name, Utf8ToAnsi(FixtureRule(0)["name"].asString()));
    EXPECT_EQ(speed.limit, 60);
    RegionRule region;
    ASSERT_TRUE(dc.ServerRules().regionRules.Find(FixtureRuleId(1), &region));
    EXPECT_EQ(region.points.size(), 4u);
    EXPECT_FALSE(region.inRegion);
    ASSERT_EQ(region.spans.size(), 1u);
    EXPECT_EQ(region.spans[0].startHour, 8);
    EXPECT_EQ(region.alarmCount, 2);
    LineRule line;
    ASSERT_TRUE(dc.ServerRules().lineRules.Find(FixtureRuleId(2), &line));
    EXPECT_EQ(line.points.size(), 3u);
    EXPECT_DOUBLE_EQ(line.distance, 0.5); // 500 m
    PointRule point;
    ASSERT_TRUE(dc.ServerRules().pointRules.Find(FixtureRuleId(3), &point));
    EXPECT_DOUBLE_EQ(point.distance, 0.3);
    ASSERT_EQ(point.points.size(), 1u);
    EXPECT_NEAR(point.points[0].x, 116.397428, 1e-9);
    EXPECT_TRUE(point.near);
}

TEST_F(RuleDataTest, ARuleDownloadStopsAtTheFirstFailure)
{
    auto mark = [](auto& cache) {
        typename std::remove_reference_t<decltype(cache)>::MapType map;
        map["marker"].id = "marker";
        cache.Replace(std::move(map));
    };
    mark(dc.ServerRules().lineRules);
    mark(dc.ServerRules().pointRules);
    mark(dc.ServerRules().speedRules);
    mark(dc.ServerRules().regionRules);
    web->FailRuleDownload(kPointRuleType);
    EXPECT_FALSE(dc.DownloadRules());
    EXPECT_FALSE(dc.ServerRules().lineRules.Find("marker", nullptr)); // refilled before the failure
    EXPECT_TRUE(dc.ServerRules().lineRules.Find(FixtureRuleId(2), nullptr));
    EXPECT_TRUE(dc.ServerRules().pointRules.Find("marker", nullptr));
    EXPECT_TRUE(dc.ServerRules().speedRules.Find("marker", nullptr));
    EXPECT_TRUE(dc.ServerRules().regionRules.Find("marker", nullptr));
}

TEST_F(RuleDataTest, TheBindingTextHoldsOneDownloadOnly)
{
    ASSERT_TRUE(dc.DownloadRuleBindings());
    const auto sent = web->Received().OfKind("LUWEPGetTagRule");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].raw.find("<T id='" + FixtureTargetId(7) + "'/>\r\n"), std::string::npos);

    // Records in target id order; targets without rules give none.
    std::vector<std::pair<std::string, std::string>> records;
    for (int t = 0; t < 3; ++t) {
        std::string record = FixtureTargetId(t) + ",";
        for (const auto& ruleId : DemoFixture().root["ruleBindings"][FixtureTargetId(t)])
            record += ruleId.asString() + ",";
        records.emplace_back(FixtureTargetId(t), record + ";");
    }
    std::sort(records.begin(), records.end());
    std::string expected;
    for (const auto& record : records)
        expected += record.second;
    EXPECT_EQ(dc.BindingText(), expected);

    ASSERT_TRUE(dc.DownloadRuleBindings());
    EXPECT_EQ(dc.BindingText(), expected);

    web->FailBindingDownload(true);
    EXPECT_FALSE(dc.DownloadRuleBindings());
    EXPECT_EQ(dc.BindingText(), expected);
}

TEST_F(RuleDataTest, RuleWritesReachTheServer)
{
    ASSERT_TRUE(dc.EditRule(NewSpeedRule()));
    ASSERT_TRUE(dc.BindRule(FixtureTargetId(5), "added-rule"));
    ASSERT_TRUE(dc.UnbindRule(FixtureTargetId(0), FixtureRuleId(0)));
    ASSERT_TRUE(dc.DeleteRule(FixtureRuleId(3)));
    const auto edit = web->Received().OfKind("LUWEPEditDrRule");
    ASSERT_EQ(edit.size(), 1u);
    EXPECT_NE(edit[0].raw.find("<MSGBODY><EPID>EP1001</EPID><RULE ruleid='added-rule'"), std::string::npos);
    EXPECT_NE(edit[0].raw.find("<SESSIONID>" + dc.Profile().Text(kSessionId) + "</SESSIONID>"), std::string::npos);
    ASSERT_EQ(web->Received().OfKind("LUWEPTRuleBIND").size(), 1u);
    ASSERT_EQ(web->Received().OfKind("LUWEPTRuleRemove").size(), 1u);
    ASSERT_EQ(web->Received().OfKind("LUWEPDelDrRule").size(), 1u);

    ASSERT_TRUE(dc.DownloadRules());
    EXPECT_TRUE(dc.ServerRules().speedRules.Find("added-rule", nullptr));
    EXPECT_FALSE(dc.ServerRules().pointRules.Find(FixtureRuleId(3), nullptr));
    ASSERT_TRUE(dc.DownloadRuleBindings());
    EXPECT_NE(dc.BindingText().find(FixtureTargetId(5) + ",added-rule,;"), std::string::npos);
    EXPECT_EQ(dc.BindingText().find(FixtureTargetId(0) + "," + FixtureRuleId(0)), std::string::npos);
}

TEST_F(RuleDataTest, AFullDownloadFillsBothStoresAndTheRegistry)
{
    std::vector<RuleDownloadResult> told;
    EXPECT_EQ(DownloadRulesFromServer(dc, registry, folder.path, [&](RuleDownloadResult r) { told.push_back(r); }),
              RuleDownloadResult::Done);
    EXPECT_EQ(told, std::vector<RuleDownloadResult>{RuleDownloadResult::Done});
    EXPECT_EQ(StoredRuleIds(), AllFixtureRuleIds());
    EXPECT_EQ(Rows(folder.File("Rule.db"), "SELECT COUNT(*) FROM points"), std::vector<std::string>{"8"});
    EXPECT_EQ(Rows(folder.File("Relation.db"), "SELECT COUNT(*) FROM rule"), std::vector<std::string>{"5"});
    EXPECT_EQ(RegisteredIds(), AllFixtureRuleIds());
    EXPECT_EQ(CheckedRules(FixtureTargetId(0)), Sorted({FixtureRuleId(0), FixtureRuleId(1)}));
    EXPECT_EQ(CheckedRules(FixtureTargetId(1)), std::vector<std::string>{FixtureRuleId(2)});
    EXPECT_EQ(web->Received().OfKind("LUWEPTRuleBIND").size(), 5u);

    // What the login loads later from the two stores is the same.
    RuleRegistry atLogin;
    ASSERT_TRUE(LoadRules(atLogin, folder.path));
    ASSERT_TRUE(LoadRuleBindings(atLogin, dc, folder.path));
    EXPECT_EQ(atLogin.ListRules().size(), 4u);
    EXPECT_EQ(atLogin.GetCheckers(FixtureTargetId(2)).size(), 2u);
    EXPECT_TRUE(atLogin.GetCheckers(FixtureTargetId(3)).empty());
}

// A download that fails half way, or a store that refuses the new rules, leaves the previous rules
// in the registry and in Rule.db.
TEST_F(RuleDataTest, AFailedDownloadKeepsThePreviousRulesChecked)
{
    ASSERT_EQ(DownloadRulesFromServer(dc, registry, folder.path), RuleDownloadResult::Done);
    ASSERT_TRUE(dc.EditRule(NewSpeedRule())); // the server now has a fifth rule

    struct Case {
        const char* name;
        std::function<void()> arrange;
        RuleDownloadResult result;
    } cases[] = {
        {"point rules fail", [&] { web->FailRuleDownload(kPointRuleType); }, RuleDownloadResult::DownloadFailed},
        {"region rules fail (the last kind)", [&] { web->FailRuleDownload(kRegionRuleType); },
         RuleDownloadResult::DownloadFailed},
        {"bindings fail", [&] { web->FailBindingDownload(true); }, RuleDownloadResult::DownloadFailed},
        {"Rule.db refuses a rule",
         [&] {
             CDataBase raw;
             ASSERT_TRUE(raw.Open(folder.File("Rule.db")));
             ASSERT_TRUE(raw.Execute("CREATE TRIGGER refuse BEFORE INSERT ON speed_rule WHEN NEW.rule_id = 'added-rule' "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
         },
         RuleDownloadResult::SaveFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        web->FailRuleDownload(0);
        web->FailBindingDownload(false);
        c.arrange();
        std::vector<RuleDownloadResult> told;
        EXPECT_EQ(DownloadRulesFromServer(dc, registry, folder.path, [&](RuleDownloadResult r) { told.push_back(r); }),
                  c.result);
        EXPECT_EQ(told, std::vector<RuleDownloadResult>{c.result});
        EXPECT_EQ(RegisteredIds(), AllFixtureRuleIds());
        EXPECT_EQ(StoredRuleIds(), AllFixtureRuleIds());
        EXPECT_EQ(CheckedRules(FixtureTargetId(0)), Sorted({FixtureRuleId(0), FixtureRuleId(1)}));
        EXPECT_EQ(Rows(folder.File("Relation.db"), "SELECT COUNT(*) FROM rule"), std::vector<std::string>{"5"});
    }
    EXPECT_EQ(RuleDownloadMessage(RuleDownloadResult::DownloadFailed), Utf8ToAnsi("下载失败"));
    EXPECT_EQ(RuleDownloadMessage(RuleDownloadResult::SaveFailed), Utf8ToAnsi("保存到数据库文件失败."));
}

TEST_F(RuleDataTest, AStoreThatCannotBeOpenedChangesNothing)
{
    ASSERT_EQ(DownloadRulesFromServer(dc, registry, folder.path), RuleDownloadResult::Done);
    const std::string missing = folder.path + "missing/";
    EXPECT_FALSE(LoadRules(registry, missing));
    EXPECT_FALSE(LoadRuleBindings(registry, dc, missing));
    EXPECT_EQ(RegisteredIds(), AllFixtureRuleIds());
    EXPECT_EQ(CheckedRules(FixtureTargetId(1)), std::vector<std::string>{FixtureRuleId(2)});
    EXPECT_EQ(DownloadRulesFromServer(dc, registry, missing), RuleDownloadResult::OpenFailed);
    EXPECT_EQ(RegisteredIds(), AllFixtureRuleIds());
}

} // namespace
