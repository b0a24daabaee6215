#include "ReportSims.h"

#include "history/ui/CReportDistanceDlg.h"
#include "history/ui/CTabDistanceView.h"
#include "history/ui/ReportListView.h"
#include "history/ui/ReportTableModel.h"

#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPushButton>

namespace {

Json::Value Reply(std::initializer_list<std::pair<const char*, Json::Value>> fields)
{
    Json::Value reply(Json::objectValue);
    for (const auto& [name, value] : fields)
        reply[name] = value;
    return reply;
}

class MileageTab : public ReportSims {
protected:
    Json::Value Sections() const override
    {
        Json::Value root;
        // The server's readings for A: no start reading, so the start is the end less the distance.
        root["mileage"]["t-a"] = Reply({{"STARTDIS", 0},
                                        {"ENDDIS", 1500},
                                        {"TRACKDIS", 200},
                                        {"DEVDIS", 100},
                                        {"STARTGTIME", "2026-12-25 08:00:00"},
                                        {"ENDGTIME", "2026-12-25 09:00:00"}});
        // B's reply has a first time and no last one.
        root["mileage"]["t-b"] = Reply({{"STARTGTIME", "2026-12-25 08:00:00"}, {"DEVDIS", 25}});
        root["mileage"]["t-e"] = Reply({{"STARTDIS", 40},
                                        {"ENDDIS", 65},
                                        {"TRACKDIS", 25},
                                        {"DEVDIS", 25},
                                        {"STARTGTIME", "2026-12-25 07:00:00"},
                                        {"ENDGTIME", "2026-12-25 07:30:00"}});
        // D drives on the report's day; C has no history at all.
        root["tracks"]["t-d"].append(TrackPoint("2026-12-25 08:00:00", 116.30, 39.90, 40));
        root["tracks"]["t-d"].append(TrackPoint("2026-12-25 08:01:00", 116.31, 39.90, 40));
        return root;
    }
    void SetUp() override
    {
        ReportSims::SetUp();
        caches.Add({"t-a", G("京A00001"), G("京001号车"), "g1"});
        caches.Add({"t-b", G("京A00002"), G("京002号车"), "g1", "D2", true});
        caches.Add({"t-c", G("京A00003"), "", "g2"});
        caches.Add({"t-d", G("京A00004"), "", "gone"});
        caches.Add({"t-e", G("京A00005"), "", "g2"});
        caches.AddGroup("g1", G("城区配送部"));
        caches.AddGroup("g2", G("冷链车队"));
    }
    std::vector<QString> Column(const CTabDistanceView& view, int column) const
    {
        std::vector<QString> cells;
        for (int row = 0; row < view.Model()->rowCount(); ++row)
            cells.push_back(view.Model()->CellText(row, column));
        return cells;
    }
    std::vector<QString> RowTexts(const CTabDistanceView& view, int row) const
    {
        std::vector<QString> cells;
        for (int column = 0; column < view.Model()->columnCount(); ++column)
            cells.push_back(view.Model()->CellText(row, column));
        return cells;
    }
    bool RunQuery(CTabDistanceView& view)
    {
        view.Bar()->QueryButton()->click();
        return WaitFor([&] { return !view.IsQuerying(); }, 10000);
    }
};

TEST_F(MileageTab, OneRowPerTickedTargetWithTheReadingsAndDashesForMissingOnes)
{
    CTabDistanceView view(MileageSources());
    view.show();
    // The bar offers the clock's day.
    EXPECT_EQ(view.Bar()->StartPicker()->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
              QStringLiteral("2026-12-25 00:00:00"));
    EXPECT_EQ(view.Bar()->EndPicker()->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
              QStringLiteral("2026-12-25 23:59:59"));
    checked = {"t-a", "t-b", "gone", "t-c", "t-d"};
    ASSERT_TRUE(RunQuery(view));
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(view.Model()->rowCount(), 4); // "gone" is no longer in the target cache
    EXPECT_EQ(RowTexts(view, 0),
              (std::vector<QString>{U("京A00001"), U("城区配送部"), U("2026-12-25 08:00:00"), U("2026-12-25 09:00:00"),
                                    U("1300"), U("1500"), U("200"), U("100")}));
    const std::vector<QString> dashes(6, U("-"));
    EXPECT_EQ(RowTexts(view, 1), (std::vector<QString>{U("京002号车"), U("城区配送部"), dashes[0], dashes[1], dashes[2],
                                                       dashes[3], dashes[4], dashes[5]}));
    EXPECT_EQ(RowTexts(view, 2)[2], U("-"));
    const std::vector<QString> d = RowTexts(view, 3);
    EXPECT_EQ(d[1], U("")); // its group is not cached
    EXPECT_EQ(d[2], U("2026-12-25 08:00:00"));
    EXPECT_EQ(d[4], U("0")); // the track's first point: no start reading, no distance before it
    EXPECT_EQ(d[5], d[6]);
    EXPECT_GT(d[7].toInt(), 800);
    EXPECT_EQ(view.Model()->ItemData(3), "t-d");
    // Every ticked target was asked for, also the one without a row.
    EXPECT_EQ(location->Received().OfKind("LUWEPStatVehDis").size(), 5u);

    // The location server fails: every reading column shows "-".
    location->SetFailure(sim::HttpFailure::Http500);
    ASSERT_TRUE(RunQuery(view));
    ASSERT_EQ(view.Model()->rowCount(), 4);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(RowTexts(view, row)[7], U("-")) << row;
}

TEST_F(MileageTab, NoTickedTargetKeepsTheRowsAndSaysSo)
{
    CTabDistanceView view(MileageSources());
    checked = {"t-a"};
    ASSERT_TRUE(RunQuery(view));
    ASSERT_EQ(view.Model()->rowCount(), 1);
    checked.clear();
    view.Bar()->QueryButton()->click();
    ProcessPending();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, U("必须选择定位目标（目标列表中）"));
    EXPECT_EQ(messages[0].style, MB_ICONEXCLAMATION);
    EXPECT_EQ(view.Model()->rowCount(), 1);
    EXPECT_FALSE(view.IsQuerying());
}

TEST_F(MileageTab, NamesAndTimesSortAsTextReadingsAsNumbers)
{
    CTabDistanceView view(MileageSources());
    view.show();
    checked = {"t-b", "t-a", "t-c", "t-e", "t-d"};
    ASSERT_TRUE(RunQuery(view));
    QHeaderView* header = view.List()->horizontalHeader();
    const auto names = [&] { return Column(view, 0); };

    header->setSortIndicator(7, Qt::AscendingOrder); // "设备里程": "-" counts 0, 25 before 100
    EXPECT_EQ(names(),
              (std::vector<QString>{U("京002号车"), U("京A00003"), U("京A00005"), U("京A00001"), U("京A00004")}));
    header->setSortIndicator(7, Qt::DescendingOrder);
    EXPECT_EQ(names(),
              (std::vector<QString>{U("京A00004"), U("京A00001"), U("京A00005"), U("京002号车"), U("京A00003")}));
    header->setSortIndicator(2, Qt::AscendingOrder); // "开始时间" as text: "-" before the digits
    EXPECT_EQ(Column(view, 2), (std::vector<QString>{U("-"), U("-"), U("2026-12-25 07:00:00"), U("2026-12-25 08:00:00"),
                                                     U("2026-12-25 08:00:00")}));
    header->setSortIndicator(0, Qt::DescendingOrder); // names as text, not as the numbers they lack
    EXPECT_EQ(names(),
              (std::vector<QString>{U("京A00005"), U("京A00004"), U("京A00003"), U("京A00001"), U("京002号车")}));

    // A new query forgets the order: its rows come in the ticked order under no sort arrow.
    ASSERT_TRUE(RunQuery(view));
    EXPECT_EQ(header->sortIndicatorSection(), -1);
    EXPECT_EQ(names(),
              (std::vector<QString>{U("京002号车"), U("京A00001"), U("京A00003"), U("京A00005"), U("京A00004")}));
}

TEST_F(MileageTab, TheExportIsCodePage936WithCrLfInTheListsOrder)
{
    CTabDistanceView view(MileageSources());
    // Before any query: the header line alone, then "操作成功.".
    view.Bar()->ExportButton()->click();
    const std::string header = G("目标名称,组名称,开始时间,结束时间,起始公里,结束公里,里程差值,设备里程,") + "\r\n";
    EXPECT_EQ(folder.Read("report.csv"), header);
    ASSERT_EQ(proposedNames.size(), 1u);
    EXPECT_EQ(proposedNames[0], U("里程统计") + ExportDateText());
    EXPECT_EQ(MessageTexts(), std::vector<QString>{U("操作成功.")});

    checked = {"t-a", "t-b"};
    ASSERT_TRUE(RunQuery(view));
    view.List()->horizontalHeader()->setSortIndicator(7, Qt::AscendingOrder);
    view.Bar()->ExportButton()->click();
    // The exact bytes: GBK text, every field followed by a comma, CR LF, in the sorted order.
    const std::string expected = header + "\xBE\xA9"
                                          "002"
                                          "\xBA\xC5\xB3\xB5"
                                          ","
                                          "\xB3\xC7\xC7\xF8\xC5\xE4\xCB\xCD\xB2\xBF"
                                          ","
                                          "-,-,-,-,-,-,\r\n"
                                          "\xBE\xA9"
                                          "A00001,"
                                          "\xB3\xC7\xC7\xF8\xC5\xE4\xCB\xCD\xB2\xBF"
                                          ","
                                          "2026-12-25 08:00:00,2026-12-25 09:00:00,1300,1500,200,100,\r\n";
    EXPECT_EQ(folder.Read("report.csv"), expected);
    EXPECT_EQ(expected, header + G("京002号车,城区配送部,-,-,-,-,-,-,") + "\r\n" +
                            G("京A00001,城区配送部,2026-12-25 08:00:00,2026-12-25 09:00:00,1300,1500,200,100,") +
                            "\r\n");
}

TEST_F(MileageTab, AStalledServerNeitherFreezesTheTabNorHoldsItsClose)
{
    location->SetFailure(sim::HttpFailure::Stall);
    auto view = std::make_unique<CTabDistanceView>(MileageSources());
    view->show();
    checked = {"t-a", "t-b"};
    view->Bar()->QueryButton()->click();
    ASSERT_TRUE(WaitFor([&] { return location->Received().Count() >= 2; })); // the login and the first request
    // The window goes on answering; its buttons rest while the query runs.
    EXPECT_TRUE(view->IsQuerying());
    EXPECT_FALSE(view->Bar()->QueryButton()->isEnabled());
    EXPECT_FALSE(view->Bar()->ExportButton()->isEnabled());
    QElapsedTimer timer;
    timer.start();
    view.reset(); // the operator closes the tab
    EXPECT_LT(timer.elapsed(), 5000);
    ProcessPending();
    location->SetFailure(sim::HttpFailure::None);
}

} // namespace
