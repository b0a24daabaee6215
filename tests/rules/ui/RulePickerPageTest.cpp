// A region and a route drawn on the real map page through the picker, as an operator draws them
// from the rule pane: saved, listed, stored in Rule.db and sent to the simulated server.
// Screenshots of the picker and the pane land in the build folder.

#include "nuvar/WebMapHarness.h"
#include "storage/TempFolder.h"
#include "support/DemoFixture.h"

#include "datacenter/DataCenter.h"
#include "datacenter/RuleChanges.h"
#include "datacenter/RuleServer.h"
#include "rules/RuleRegistry.h"
#include "rules/ui/CRuleLineDlg.h"
#include "rules/ui/CRuleMapPointDlg.h"
#include "rules/ui/CRulePane.h"
#include "rules/ui/CRuleRegionDlg.h"
#include "rules/ui/ModalRun.h"
#include "rules/ui/RuleList.h"
#include "sim/http/LocationServerSim.h"
#include "sim/http/WebCommandSim.h"
#include "storage/rules/DbRule.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"

#include "CWebMapCtrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace nuvartest;

namespace {

const QString kLayerJs = "nuvarMap.layers.find(function(l){return l.id==='%1';})";

class RulePickerPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageBoxHook([this](const QString&, const QString& text, int) {
            messages.push_back(text);
            return IDYES;
        });
        location = std::make_unique<sim::LocationServerSim>(DemoFixture());
        web = std::make_unique<sim::WebCommandSim>(DemoFixture());
        ASSERT_TRUE(location->Start(0));
        ASSERT_TRUE(web->Start(0));
        ServerProfile::SetDefaultWebCommandBase(LocalUrl(web->Port()));
        dc.Profile().SetServerList(LocalUrl(location->Port()));
        ASSERT_TRUE(dc.Login("demo", "demo123"));

        RulePaneParts parts;
        parts.registry = &registry;
        parts.changes = changes;
        parts.mapSettings = [] {
            RuleMapSettings settings;
            settings.pageAddress = MapPage();
            settings.hasView = true;
            settings.centerX = 116.397;
            settings.centerY = 39.909;
            settings.zoom = 12;
            settings.mapFolder =
                QFileInfo(QStringLiteral(NUVAR_MAP_PAGE)).dir().absoluteFilePath(QStringLiteral("..")).toStdString() + "/";
            return settings;
        };
        pane = std::make_unique<CRulePane>(parts);
        pane->resize(500, 220);
        pane->show();
    }
    void TearDown() override
    {
        SetModalHook(nullptr);
        SetMessageBoxHook(nullptr);
        pane.reset();
        changes.reset();
        web->Stop();
        location->Stop();
    }

    // The operator's work in the picker: wait for the page, "添加点", a click on each pixel,
    // a screenshot, "确定".
    void DrawOnThePicker(CRuleMapPointDlg& picker, const std::vector<QPoint>& clicks, const QString& shot)
    {
        picker.show();
        auto* ctrl = dynamic_cast<CWebMapCtrl*>(picker.MapCtrl());
        ASSERT_NE(ctrl, nullptr);
        QWebEngineView* view = ViewOf(*ctrl);
        const auto js = [&](const QString& expression) {
            return RunJsJson(view, "(function(){ if (!window.nuvarMap) return null; nuvarMap.flush(); return " +
                                       expression + "; })()");
        };
        const QString points = kLayerJs.arg("RULE_LAYER");
        ASSERT_TRUE(WaitUntil([&] { return js(points + " ? 1 : 0").toInt() == 1; }, 20000)) << "the picker's layers";
        ASSERT_TRUE(WaitUntil([&] { return view->focusProxy() != nullptr; }));
        picker.RunCommand(131);
        // The picker asks the page where each click was; nothing else asks the page meanwhile.
        for (std::size_t i = 0; i < clicks.size(); ++i) {
            QTest::qWait(QApplication::doubleClickInterval() + 50); // separate clicks, no double click
            QTest::mouseClick(view->focusProxy(), Qt::LeftButton, Qt::NoModifier, clicks[i]);
            ASSERT_TRUE(WaitUntil([&] { return picker.points.size() == i + 1; }, 10000)) << "point " << i;
        }
        ASSERT_TRUE(WaitUntil([&] { return js(points + ".graphics.size").toInt() == int(clicks.size()); }, 10000));
        const QString shape = kLayerJs.arg("RULE_GRAPHIC") + ".graphics.get('GRAPHIC')";
        ASSERT_TRUE(WaitUntil([&] { return js(shape + " ? 1 : 0").toInt() == 1; }, 10000)) << "the line or polygon";
        QTest::qWait(300); // let the page paint before the picture is taken
        QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(0);
        if (picture.isNull())
            picture = picker.grab();
        ASSERT_TRUE(picture.save(QStringLiteral(CORVANE_BUILD_FOLDER "/") + shot));
        std::printf("screenshot: %s/%s\n", CORVANE_BUILD_FOLDER, shot.toUtf8().constData());
        picker.RunCommand(1);
    }

    // The rule dialog as the operator fills it: a name, the day's span, the map, "保存".
    template <typename Dialog>
    int FillRuleDialog(QDialog& dialog, const QString& name, const std::vector<QPoint>& clicks, const QString& shot)
    {
        auto* rule = qobject_cast<Dialog*>(&dialog);
        if (!rule)
            return int(QDialog::Rejected);
        rule->show();
        rule->template findChild<QLineEdit*>("Edit1068")->setText(name);
        rule->template findChild<QAbstractButton*>("Button1084")->click();
        pickerClicks = clicks;
        pickerShot = shot;
        rule->template findChild<QAbstractButton*>("Button1100")->click(); // "地图\n选取"
        rule->template findChild<QAbstractButton*>("Button1")->click();
        return rule->result();
    }

    std::vector<GeoPoint> StoredPoints(const char* table, const std::string& name)
    {
        DbRule store;
        EXPECT_TRUE(store.Open(folder.path));
        if (std::string(table) == "region") {
            std::vector<RegionRule> rules;
            store.LoadRegionRules(rules);
            for (const auto& rule : rules)
                if (rule.name == name)
                    return rule.points;
        } else {
            std::vector<LineRule> rules;
            store.LoadLineRules(rules);
            for (const auto& rule : rules)
                if (rule.name == name)
                    return rule.points;
        }
        return {};
    }

    TempFolder folder;
    std::unique_ptr<sim::LocationServerSim> location;
    std::unique_ptr<sim::WebCommandSim> web;
    DataCenter dc;
    RuleRegistry registry;
    DataCenterRuleServer server{dc};
    std::shared_ptr<RuleChanges> changes = std::make_shared<RuleChanges>(server, registry, folder.path, nullptr);
    std::unique_ptr<CRulePane> pane;
    std::vector<QString> messages;
    std::vector<QPoint> pickerClicks;
    QString pickerShot;
};

// The RULE element's text of the recorded request: every point in millionths, each with ";".
std::string SentText(const std::string& body, const std::string& ruleId)
{
    const std::size_t at = body.find("ruleid='" + ruleId + "'");
    if (at == std::string::npos)
        return {};
    const std::size_t open = body.find('>', at);
    const std::size_t close = body.find("</RULE>", open);
    return body.substr(open + 1, close - open - 1);
}

std::string Millionths(const std::vector<GeoPoint>& points)
{
    std::string text;
    for (const GeoPoint& p : points)
        text += std::to_string(static_cast<long long>(p.x * 1000000)) + "," +
                std::to_string(static_cast<long long>(p.y * 1000000)) + ";";
    return text;
}

TEST_F(RulePickerPageTest, ARegionAndARouteDrawnOnTheMapAreSavedListedStoredAndSent)
{
    int runs = 0;
    SetModalHook([&](QDialog& dialog) {
        ++runs;
        if (auto* picker = qobject_cast<CRuleMapPointDlg*>(&dialog)) {
            DrawOnThePicker(*picker, pickerClicks, pickerShot);
            return picker->result();
        }
        if (qobject_cast<CRuleRegionDlg*>(&dialog))
            return FillRuleDialog<CRuleRegionDlg>(dialog, U("仓库区域"),
                                                  {{300, 200}, {600, 220}, {560, 480}, {320, 450}},
                                                  "rule-picker-region.png");
        return FillRuleDialog<CRuleLineDlg>(dialog, U("配送线路"), {{250, 500}, {450, 380}, {700, 420}},
                                            "rule-picker-route.png");
    });

    ASSERT_TRUE(pane->RunCommand(32927)); // "添加区域报警"
    ASSERT_TRUE(WaitUntil([&] { return pane->PendingChanges() == 0; }, 10000));
    ASSERT_TRUE(pane->RunCommand(32926)); // "添加线路报警"
    ASSERT_TRUE(WaitUntil([&] { return pane->PendingChanges() == 0; }, 10000));
    EXPECT_EQ(runs, 4);
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();

    // Listed in the pane.
    QStringList rows;
    for (int row = 0; row < pane->List()->rowCount(); ++row)
        rows << pane->List()->Text(row, 0) + "/" + pane->List()->Text(row, 1);
    rows.sort();
    EXPECT_EQ(rows, (QStringList{U("仓库区域/区域报警"), U("配送线路/线路报警")}));
    QPixmap picture = pane->grab();
    ASSERT_TRUE(picture.save(QStringLiteral(CORVANE_BUILD_FOLDER "/rule-pane.png")));
    std::printf("screenshot: %s/rule-pane.png\n", CORVANE_BUILD_FOLDER);

    // Stored with the picked points, around the map's view.
    const auto region = StoredPoints("region", QStringToAnsi(U("仓库区域")));
    const auto route = StoredPoints("line", QStringToAnsi(U("配送线路")));
    ASSERT_EQ(region.size(), 4u);
    ASSERT_EQ(route.size(), 3u);
    for (const GeoPoint& p : region) {
        EXPECT_NEAR(p.x, 116.397, 0.3);
        EXPECT_NEAR(p.y, 39.909, 0.3);
    }
    EXPECT_LT(region[0].x, region[1].x) << "the second click was to the right";
    EXPECT_GT(region[1].y, region[2].y) << "the third click was lower";

    // Sent to the server: one add each, with every point.
    const auto sent = web->Received().OfKind("LUWEPAddDrRule");
    ASSERT_EQ(sent.size(), 2u);
    std::string regionId, routeId;
    for (const auto& rule : registry.ListRules())
        (rule->type == kRegionRuleType ? regionId : routeId) = rule->id;
    EXPECT_NE(sent[0].raw.find("ruletype='2'"), std::string::npos) << sent[0].raw;
    EXPECT_EQ(SentText(sent[0].raw, regionId), Millionths(region));
    EXPECT_NE(sent[1].raw.find("ruletype='3'"), std::string::npos) << sent[1].raw;
    EXPECT_EQ(SentText(sent[1].raw, routeId), "500;" + Millionths(route));
}

} // namespace
