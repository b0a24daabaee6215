#include "ReportSims.h"

#include "history/ui/CReportPoiStop.h"
#include "history/ui/CStopPoiDetailDlg.h"
#include "history/ui/CTabPoiStopView.h"
#include "history/ui/ReportListView.h"
#include "history/ui/ReportTableModel.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr double kPoiX = 116.40;
constexpr double kPoiY = 39.90;
constexpr double kFarX = 117.00;

class PoiStopTab : public ReportSims {
protected:
    Json::Value Sections() const override
    {
        Json::Value root;
        Json::Value& a = root["tracks"]["t-a"];
        a.append(TrackPoint("2026-12-25 08:00:00", kPoiX - 0.05, kPoiY, 30));
        a.append(TrackPoint("2026-12-25 08:01:00", kPoiX, kPoiY, 0)); // at 东郊仓库1 for 3725 s
        a.append(TrackPoint("2026-12-25 08:30:00", kPoiX, kPoiY + 0.001, 0));
        a.append(TrackPoint("2026-12-25 09:03:05", kPoiX + 0.0002, kPoiY, 20));
        a.append(TrackPoint("2026-12-25 09:10:00", kFarX, kPoiY, 0)); // nowhere near a point, 20 min
        a.append(TrackPoint("2026-12-25 09:20:00", kFarX, kPoiY, 0));
        a.append(TrackPoint("2026-12-25 09:30:00", kFarX, kPoiY, 10));
        a.append(TrackPoint("2026-12-25 09:40:00", kPoiX, kPoiY, 0)); // the track ends here: dropped
        Json::Value& b = root["tracks"]["t-b"];
        b.append(TrackPoint("2026-12-25 08:00:00", kPoiX, kPoiY, 40));
        b.append(TrackPoint("2026-12-25 08:10:00", kPoiX, kPoiY, 40));
        Json::Value& c = root["tracks"]["t-c"];
        c.append(TrackPoint("2026-12-25 08:00:00", kPoiX, kPoiY, 0));
        c.append(TrackPoint("2026-12-25 08:10:00", kPoiX, kPoiY, 9));
        return root;
    }
    void SetUp() override
    {
        ReportSims::SetUp();
        caches.Add({"t-a", G("京A00001"), G("京001号车"), "g1", "D1", true});
        caches.Add({"t-b", G("京A00002"), "", "g1"});
        pois = {Poi{"p1", G("东郊仓库1"), "k", kPoiX, kPoiY}, Poi{"p2", G("望京客户1"), "k", 116.45, 39.95}};
    }
    std::vector<QString> Column(const CTabPoiStopView& view, int column) const
    {
        std::vector<QString> cells;
        for (int row = 0; row < view.Model()->rowCount(); ++row)
            cells.push_back(view.Model()->CellText(row, column));
        return cells;
    }
    bool Run(CTabPoiStopView& view, QPushButton* button)
    {
        button->click();
        return WaitFor([&] { return !view.IsQuerying(); }, 10000);
    }
    // Opens the detail of the row as a double click does and runs `inside` while it is shown.
    void WithDetail(CTabPoiStopView& view, int row, std::function<void(CStopPoiDetailDlg&)> inside)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CStopPoiDetailDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ran = true;
            inside(*dialog);
            dialog->CloseButton()->click();
        });
        view.List()->selectRow(row);
        emit view.List()->doubleClicked(view.Model()->index(row, 0));
        EXPECT_TRUE(ran);
    }
    std::vector<QString> DetailRow(const CStopPoiDetailDlg& dialog, int row) const
    {
        std::vector<QString> cells;
        for (int column = 0; column < dialog.Model()->columnCount(); ++column)
            cells.push_back(dialog.Model()->CellText(row, column));
        return cells;
    }
};

TEST_F(PoiStopTab, EachTargetsStopsAtAndOutsidePointsOfInterestAsSentences)
{
    CTabPoiStopView view(PoiStopSources());
    view.show();
    EXPECT_EQ(view.Form()->MinutesEdit()->text(), U("5"));
    EXPECT_EQ(view.Form()->MetresEdit()->text(), U("500"));
    checked = {"t-a", "t-b", "t-c"};
    ASSERT_TRUE(Run(view, view.Form()->AtPoiButton()));
    EXPECT_EQ(location->Received().OfKind("LUWGetHis").size(), 3u);
    EXPECT_EQ(Column(view, 0), (std::vector<QString>{U("京001号车"), U("京A00002")})); // t-c is not cached
    EXPECT_EQ(
        Column(view, 1),
        (std::vector<QString>{U("停靠兴趣点:东郊仓库1，起始时间：2026-12-25 08:01:00，结束时间：2026-12-25 09:03:05，"
                                "总共停车时间：1时2分5秒；"),
                              U("无相关记录！")}));
    // The stops of a target without a row are still kept.
    EXPECT_EQ(view.StopsOf("t-c").stops.size(), 1u);
    WithDetail(view, 0, [&](CStopPoiDetailDlg& dialog) {
        EXPECT_EQ(DetailRow(dialog, 0), (std::vector<QString>{U("2026-12-25 08:01:00"), U("2026-12-25 09:03:05"),
                                                              U("东郊仓库1"), U("1时2分5秒"), U("")}));
    });

    ASSERT_TRUE(Run(view, view.Form()->OutsidePoiButton()));
    EXPECT_EQ(Column(view, 1)[0], U("未在兴趣点停车:起始时间：2026-12-25 09:10:00，结束时间：2026-12-25 09:30:00，"
                                    "总共停车时间：0时20分0秒；"));
    EXPECT_TRUE(view.StopsOf("t-c").stops.empty()); // it stood at a point of interest

    // Text that is no number counts 0: no minutes, no distance. Every stop at speed 0 is outside.
    view.Form()->MinutesEdit()->setText(U("abc"));
    view.Form()->MetresEdit()->setText(U("米"));
    ASSERT_TRUE(Run(view, view.Form()->OutsidePoiButton()));
    EXPECT_EQ(view.StopsOf("t-a").stops.size(), 2u);
    EXPECT_EQ(view.StopsOf("t-c").stops.size(), 1u);
    ASSERT_TRUE(Run(view, view.Form()->AtPoiButton()));
    EXPECT_EQ(Column(view, 1), (std::vector<QString>{U("无相关记录！"), U("无相关记录！")}));

    // The history request fails: no points, no record.
    location->SetFailure(sim::HttpFailure::Http500);
    view.Form()->MinutesEdit()->setText(U("5"));
    view.Form()->MetresEdit()->setText(U("500"));
    ASSERT_TRUE(Run(view, view.Form()->AtPoiButton()));
    EXPECT_EQ(Column(view, 1), (std::vector<QString>{U("无相关记录！"), U("无相关记录！")}));

    checked.clear();
    messages.clear();
    view.Form()->OutsidePoiButton()->click();
    EXPECT_EQ(MessageTexts(), std::vector<QString>{U("必须选择定位目标（目标列表中）")});
    EXPECT_EQ(view.Model()->rowCount(), 2);
}

TEST_F(PoiStopTab, TheStopDetailShowsLengthsAndLooksUpPlaceNamesOffTheWindow)
{
    CTabPoiStopView view(PoiStopSources());
    view.show();
    checked = {"t-a", "t-b"};
    view.Form()->MinutesEdit()->setText(U("0"));
    ASSERT_TRUE(Run(view, view.Form()->OutsidePoiButton()));
    const std::string placeName = G("东城区/长安街附近");
    WithDetail(view, 0, [&](CStopPoiDetailDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), U("京001号车-停车记录详情"));
        ASSERT_EQ(dialog.Model()->rowCount(), 1);
        EXPECT_EQ(DetailRow(dialog, 0), (std::vector<QString>{U("2026-12-25 09:10:00"), U("2026-12-25 09:30:00"), U(""),
                                                              U("20分0秒"), U("")}));
        dialog.ImportButton()->click();
        EXPECT_TRUE(WaitFor([&] { return !dialog.IsLookingUp(); }, 10000));
        EXPECT_EQ(place->Received().Count(), 1u);
        EXPECT_EQ(dialog.Model()->CellText(0, 4), AnsiToQString(placeName));

        // A failed lookup leaves the place text as it was.
        place->SetFailure(sim::HttpFailure::Http500);
        dialog.ImportButton()->click();
        EXPECT_TRUE(WaitFor([&] { return !dialog.IsLookingUp(); }, 10000));
        EXPECT_EQ(place->Received().Count(), 2u);
        EXPECT_EQ(dialog.Stops()[0].place, placeName);
        EXPECT_EQ(dialog.Model()->CellText(0, 4), AnsiToQString(placeName));
        place->SetFailure(sim::HttpFailure::None);

        dialog.ExportButton()->click();
        EXPECT_EQ(proposedNames.back(), U("京001号车-停车记录详情") + ExportDateText());
        EXPECT_EQ(folder.Read("report.csv"), G("开始时间,结束时间,兴趣点,停车时长,位置描述,") + "\r\n" +
                                                 "2026-12-25 09:10:00,2026-12-25 09:30:00,," + G("20分0秒,") +
                                                 placeName + ",\r\n");
    });
    // The next opening works on a fresh copy: the place names are gone again.
    WithDetail(view, 0, [&](CStopPoiDetailDlg& dialog) { EXPECT_EQ(dialog.Model()->CellText(0, 4), U("")); });

    // A target with no stop: an empty list, an export of the header alone, no lookup at all.
    WithDetail(view, 1, [&](CStopPoiDetailDlg& dialog) {
        EXPECT_EQ(dialog.Model()->rowCount(), 0);
        dialog.ImportButton()->click();
        ProcessPending();
        EXPECT_FALSE(dialog.IsLookingUp());
        dialog.ExportButton()->click();
        EXPECT_EQ(folder.Read("report.csv"), G("开始时间,结束时间,兴趣点,停车时长,位置描述,") + "\r\n");
    });
    EXPECT_EQ(place->Received().Count(), 2u);
}

TEST_F(PoiStopTab, AStalledPlaceNameServiceNeitherFreezesTheDetailNorHoldsItsClose)
{
    CTabPoiStopView view(PoiStopSources());
    checked = {"t-a"};
    view.Form()->MinutesEdit()->setText(U("0"));
    ASSERT_TRUE(Run(view, view.Form()->OutsidePoiButton()));
    place->SetFailure(sim::HttpFailure::Stall);
    QElapsedTimer closing;
    WithDetail(view, 0, [&](CStopPoiDetailDlg& dialog) {
        dialog.ImportButton()->click();
        EXPECT_TRUE(WaitFor([&] { return place->Received().Count() >= 1; }));
        EXPECT_TRUE(dialog.IsLookingUp());
        EXPECT_FALSE(dialog.ImportButton()->isEnabled());
        closing.start();
    });
    EXPECT_LT(closing.elapsed(), 5000); // the dialog went at once, its lookup aborted
    place->SetFailure(sim::HttpFailure::None);
}

} // namespace
