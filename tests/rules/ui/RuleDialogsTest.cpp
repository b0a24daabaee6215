// The four rule dialogs: every refusal from one bad input, and what a save leaves in the copy.

#include "RuleUiTestSupport.h"

#include "rules/ui/CRuleLineDlg.h"
#include "rules/ui/CRulePointDlg.h"
#include "rules/ui/CRuleRegionDlg.h"
#include "rules/ui/CRuleSpeedDlg.h"
#include "rules/ui/RuleList.h"

#include <QCheckBox>
#include <QRadioButton>
#include <functional>
#include <memory>

namespace {

constexpr int kOk = 1;
constexpr int kName = 1068;
constexpr int kCount = 1080;
constexpr int kStart = 1082;
constexpr int kEnd = 1083;
constexpr int kAddSpan = 1084;
constexpr int kModifySpan = 1085;
constexpr int kDeleteSpan = 1086;
constexpr int kPointAdd = 1096;
constexpr int kPointModify = 1097;
constexpr int kLongitude = 1098;
constexpr int kLatitude = 1099;
constexpr int kPick = 1100;
constexpr int kPointDelete = 1101;
constexpr int kDistance = 1106;

RuleTimeSpan Day() { return RuleTimeSpan{0, 0, 0, 23, 59, 59}; }

std::unique_ptr<CRuleDlg> Dialog(std::uint32_t kind, int points = 0, bool named = true, bool spanned = true)
{
    auto fill = [&](auto& rule) {
        rule.name = named ? "n" : "";
        if (spanned)
            rule.spans = {Day()};
        for (int i = 0; i < points; ++i)
            rule.points.push_back(GeoPoint{120.0 + i, 30.0});
    };
    switch (kind) {
    case kPointRuleType: {
        PointRule rule;
        fill(rule);
        auto dialog = std::make_unique<CRulePointDlg>();
        dialog->SetRule(rule);
        return dialog;
    }
    case kLineRuleType: {
        LineRule rule;
        fill(rule);
        auto dialog = std::make_unique<CRuleLineDlg>();
        dialog->SetRule(rule);
        return dialog;
    }
    case kRegionRuleType: {
        RegionRule rule;
        fill(rule);
        auto dialog = std::make_unique<CRuleRegionDlg>();
        dialog->SetRule(rule);
        return dialog;
    }
    default: {
        SpeedRule rule;
        rule.name = named ? "n" : "";
        if (spanned)
            rule.spans = {Day()};
        auto dialog = std::make_unique<CRuleSpeedDlg>();
        dialog->SetRule(rule);
        return dialog;
    }
    }
}

class RuleDialogsTest : public RuleUiTest {};

TEST_F(RuleDialogsTest, EveryRefusalFromOneBadInputLeavesTheDialogOpen)
{
    using Act = std::function<void(CRuleDlg&)>;
    struct Case {
        const char* what;
        std::uint32_t kind;
        int points;
        bool named;
        bool spanned;
        Act act;
        const char* message;
    };
    const auto sameTimes = [](CRuleDlg& d) {
        SetTime(d, kStart, QTime(8, 0, 0));
        SetTime(d, kEnd, QTime(8, 0, 0));
    };
    const Case cases[] = {
        {"a span ending where it starts", kSpeedRuleType, 0, true, false, [&](CRuleDlg& d) { sameTimes(d); Click(d, kAddSpan); }, "无效的时间"},
        {"a span ending before it starts", kSpeedRuleType, 0, true, false,
         [](CRuleDlg& d) { SetTime(d, kStart, QTime(9, 0, 0)); SetTime(d, kEnd, QTime(8, 0, 0)); Click(d, kAddSpan); }, "无效的时间"},
        {"modifying to an empty span", kSpeedRuleType, 0, true, true, [&](CRuleDlg& d) { sameTimes(d); Click(d, kModifySpan); }, "无效的时间"},
        {"a second span", kSpeedRuleType, 0, true, true, [](CRuleDlg& d) { Click(d, kAddSpan); }, "只能设置一个时间段！"},
        {"modifying no span", kSpeedRuleType, 0, true, true, [](CRuleDlg& d) { Click(d, kModifySpan); }, "请选择一列."},
        {"deleting no span", kSpeedRuleType, 0, true, true, [](CRuleDlg& d) { Click(d, kDeleteSpan); }, "请选择一列."},
        {"no name", kSpeedRuleType, 0, false, true, [](CRuleDlg& d) { Click(d, kOk); }, "无效的名称"},
        {"no span", kSpeedRuleType, 0, true, false, [](CRuleDlg& d) { Click(d, kOk); }, "请填写时间."},
        {"a point rule without a point", kPointRuleType, 0, true, true, [](CRuleDlg& d) { Click(d, kOk); }, "点数量不足."},
        {"a line of one point", kLineRuleType, 1, true, true, [](CRuleDlg& d) { Click(d, kOk); }, "点数量不足."},
        {"a region of two points", kRegionRuleType, 2, true, true, [](CRuleDlg& d) { Click(d, kOk); }, "点数量不足."},
        {"a second fixed point", kPointRuleType, 1, true, true, [](CRuleDlg& d) { Click(d, kPointAdd); }, "只能添加一个定点！"},
        {"modifying no point", kLineRuleType, 2, true, true, [](CRuleDlg& d) { Click(d, kPointModify); }, "请选择一列."},
        {"deleting no point", kRegionRuleType, 3, true, true, [](CRuleDlg& d) { Click(d, kPointDelete); }, "请选择一列."},
        {"an alarm count that is no number", kSpeedRuleType, 0, true, true,
         [](CRuleDlg& d) { Type(d, kCount, QStringLiteral("abc")); Click(d, kOk); }, "请输入一个介于 0 和 10000 之间的整数。"},
        {"an alarm count above 10000", kSpeedRuleType, 0, true, true,
         [](CRuleDlg& d) { Type(d, kCount, QStringLiteral("10001")); Click(d, kOk); }, "请输入一个介于 0 和 10000 之间的整数。"},
        {"a speed above 500", kSpeedRuleType, 0, true, true,
         [](CRuleDlg& d) { Type(d, 1095, QStringLiteral("501")); Click(d, kOk); }, "请输入一个介于 0 和 500 之间的数字。"},
        {"a line speed that is no number", kLineRuleType, 2, true, true,
         [](CRuleDlg& d) { Type(d, 1107, QStringLiteral("fast")); Click(d, kOk); }, "请输入一个介于 0 和 500 之间的数字。"},
        {"a longitude that is no number", kPointRuleType, 1, true, true,
         [](CRuleDlg& d) { Type(d, kLongitude, QStringLiteral("east")); Click(d, kOk); }, "请输入一个数字。"},
        {"a distance that is not whole", kPointRuleType, 1, true, true,
         [](CRuleDlg& d) { Type(d, kDistance, QStringLiteral("1.5")); Click(d, kOk); }, "请输入一个整数。"},
    };
    for (const Case& c : cases) {
        messages.clear();
        styles.clear();
        auto dialog = Dialog(c.kind, c.points, c.named, c.spanned);
        dialog->show();
        c.act(*dialog);
        ASSERT_FALSE(messages.empty()) << c.what;
        EXPECT_EQ(messages.back(), U(c.message)) << c.what;
        EXPECT_EQ(styles.back() & 0xF0, MB_ICONEXCLAMATION) << c.what;
        EXPECT_NE(dialog->result(), QDialog::Accepted) << c.what;
        EXPECT_TRUE(dialog->isVisible()) << c.what;
    }
}

TEST_F(RuleDialogsTest, ANewSpeedRuleKeepsItsDefaultsAndOneSpanIsAddedOnlyWhenItIsLongerThanNothing)
{
    SpeedRule rule;
    rule.id = "id-1";
    CRuleSpeedDlg dialog;
    dialog.SetRule(rule);
    Type(dialog, kName, U("超速"));
    SetTime(dialog, kStart, QTime(8, 0, 0));
    SetTime(dialog, kEnd, QTime(8, 0, 1));
    Click(dialog, kAddSpan);
    EXPECT_TRUE(messages.empty());
    Click(dialog, kOk);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const SpeedRule& saved = dialog.GetRule();
    EXPECT_EQ(saved.id, "id-1");
    EXPECT_EQ(saved.name, QStringToAnsi(U("超速")));
    EXPECT_EQ(saved.limit, 70.0);
    EXPECT_TRUE(saved.over);
    EXPECT_EQ(saved.alarmCount, 3);
    EXPECT_EQ(saved.duration, 30);
    EXPECT_EQ(saved.GetWeekText(), "1111111");
    EXPECT_EQ(saved.spans, (std::vector<RuleTimeSpan>{{8, 0, 0, 8, 0, 1}}));
}

TEST_F(RuleDialogsTest, TheHiddenWeekBoxesKeepTheStoredWeekText)
{
    SpeedRule rule;
    rule.name = "n";
    rule.spans = {Day(), {1, 0, 0, 2, 0, 0}}; // more spans than the dialog makes: all kept
    rule.SetWeekText("1x0101Y");
    CRuleSpeedDlg dialog;
    dialog.SetRule(rule);
    for (int day = 0; day < 7; ++day)
        EXPECT_TRUE(Find<QCheckBox>(dialog, QStringLiteral("Check%1").arg(1088 + day))->isHidden());
    Click(dialog, kAddSpan);
    EXPECT_EQ(LastMessage(), U("只能设置一个时间段！"));
    Click(dialog, kOk);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetRule().GetWeekText(), "1x0101Y");
    EXPECT_EQ(dialog.GetRule().spans.size(), 2u);
}

TEST_F(RuleDialogsTest, PointsDistancesAndFlagsRoundTrip)
{
    // A point rule: 500 m shown, six decimals kept, and the picker may hand back several points.
    PointRule point;
    point.name = "p";
    point.spans = {Day()};
    CRulePointDlg pointDialog;
    pointDialog.SetPointPicker([](std::uint32_t kind, std::vector<GeoPoint>& points, QWidget*) {
        EXPECT_EQ(kind, kPointRuleType);
        points = {{120.1234567, 30.5}, {121, 31}, {122, 32}};
        return true;
    });
    pointDialog.SetRule(point);
    EXPECT_EQ(Find<QLineEdit>(pointDialog, "Edit1106")->text(), "500");
    EXPECT_TRUE(Find<QRadioButton>(pointDialog, "Radio1105")->isChecked()) << "near flag 0: 离开报警";
    Click(pointDialog, kPick);
    auto* list = Find<RuleList>(pointDialog, "List1103");
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->Text(0, 0), "120.123457");
    Click(pointDialog, kOk);
    ASSERT_EQ(pointDialog.result(), QDialog::Accepted);
    ASSERT_EQ(pointDialog.GetRule().points.size(), 3u);
    EXPECT_DOUBLE_EQ(pointDialog.GetRule().points[0].x, 120.123457);
    EXPECT_DOUBLE_EQ(pointDialog.GetRule().distance, 0.5);
    EXPECT_FALSE(pointDialog.GetRule().near);

    // A line rule: the leave flag shows as "离开报警" and stays unless "靠近报警" is chosen.
    LineRule line;
    line.name = "l";
    line.spans = {Day()};
    line.points = {{120, 30}, {121, 31}};
    line.enableSpeed = true;
    CRuleLineDlg lineDialog;
    lineDialog.SetRule(line);
    EXPECT_TRUE(Find<QRadioButton>(lineDialog, "Radio1105")->isChecked());
    Type(lineDialog, kDistance, "0");
    Type(lineDialog, kLongitude, "122.5");
    Type(lineDialog, kLatitude, "32.25");
    Click(lineDialog, kPointAdd);
    Click(lineDialog, kOk);
    ASSERT_EQ(lineDialog.result(), QDialog::Accepted);
    EXPECT_TRUE(lineDialog.GetRule().leave);
    EXPECT_TRUE(lineDialog.GetRule().enableSpeed) << "a field the dialog does not show is kept";
    EXPECT_EQ(lineDialog.GetRule().distance, 0.0);
    ASSERT_EQ(lineDialog.GetRule().points.size(), 3u);
    EXPECT_EQ(lineDialog.GetRule().points[2].y, 32.25);

    // A region rule saved with "进入报警" comes back with it.
    RegionRule region;
    region.name = "r";
    region.spans = {Day()};
    region.points = {{120, 30}, {121, 31}, {121, 30}};
    CRuleRegionDlg regionDialog;
    regionDialog.SetRule(region);
    EXPECT_TRUE(Find<QRadioButton>(regionDialog, "Radio1105")->isChecked());
    Find<QRadioButton>(regionDialog, "Radio1104")->setChecked(true);
    Click(regionDialog, kOk);
    ASSERT_EQ(regionDialog.result(), QDialog::Accepted);
    EXPECT_TRUE(regionDialog.GetRule().inRegion);
    CRuleRegionDlg reopened;
    reopened.SetRule(regionDialog.GetRule());
    EXPECT_TRUE(Find<QRadioButton>(reopened, "Radio1104")->isChecked());
    EXPECT_FALSE(Find<QAbstractButton>(reopened, "Button1100")->isEnabled()) << "no picker, no map button";
}

TEST_F(RuleDialogsTest, CancelLeavesTheCopyAsItCame)
{
    SpeedRule rule;
    rule.name = "keep";
    rule.spans = {Day()};
    CRuleSpeedDlg dialog;
    dialog.SetRule(rule);
    Type(dialog, kName, "changed");
    Click(dialog, 1087); // clear the spans
    dialog.reject();
    EXPECT_EQ(dialog.GetRule().name, "keep");
    EXPECT_EQ(dialog.GetRule().spans.size(), 1u);
}

} // namespace
