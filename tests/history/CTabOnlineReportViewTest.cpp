#include "ReportSims.h"

#include "history/ui/CReportOnlineFilterDlg.h"
#include "history/ui/CTabOnlineReportView.h"
#include "history/ui/OnLineDetailDlg.h"
#include "history/ui/ReportListView.h"
#include "history/ui/ReportTableModel.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTimer>

namespace {

class OnlineTab : public ReportSims {
protected:
    Json::Value Sections() const override
    {
        Json::Value root;
        const auto last = [&](const char* id, const char* gpsTime) {
            root["tracks"][id].append(TrackPoint("2026-12-20 08:00:00", 116.30, 39.90, 30));
            root["tracks"][id].append(TrackPoint(gpsTime, 116.31, 39.90, 0));
        };
        // The report's "now" is 2026-12-29 12:00:00.
        last("t-1", "2026-12-29 11:00:01"); // 59 min 59 s
        last("t-2", "2026-12-29 11:59:50");
        last("t-3", "2026-12-29 10:59:00"); // 61 min
        last("t-7", "2026-02-30 25:61:00"); // no valid date and time
        last("t-8", "2027-01-05 08:00:00"); // dated after now
        return root;
    }
    void SetUp() override
    {
        ReportSims::SetUp();
        now = ParseTimeText("2026-12-29 12:00:00");
        for (const char* id : {"t-1", "t-2", "t-3", "t-4", "t-7", "t-8"})
            caches.Add({id, G("京B") + id, G("自定义") + id, "g1", "D1", true});
        caches.AddGroup("g1", G("干线运输部"));
    }
    std::vector<std::vector<QString>> Rows(const CTabOnlineReportView& view) const
    {
        std::vector<std::vector<QString>> rows;
        for (int row = 0; row < view.Model()->rowCount(); ++row) {
            std::vector<QString> cells;
            for (int column = 0; column < 4; ++column)
                cells.push_back(view.Model()->CellText(row, column));
            rows.push_back(cells);
        }
        return rows;
    }
    bool RunQuery(CTabOnlineReportView& view)
    {
        view.Bar()->QueryButton()->click();
        return WaitFor([&] { return !view.IsQuerying(); }, 10000);
    }
};

TEST_F(OnlineTab, BucketsAtTheirLimitsWithRatesOfThePositionsReturned)
{
    CTabOnlineReportView view(OnlineSources());
    view.show();
    // Before any query there is nothing to export.
    view.Bar()->ExportButton()->click();
    EXPECT_EQ(MessageTexts(), std::vector<QString>{U("数据为空")});
    EXPECT_TRUE(proposedNames.empty());
    messages.clear();

    // Four cached targets ticked (one without a position on the server), one no longer cached.
    checked = {"t-1", "gone", "t-2", "t-3", "t-4"};
    ASSERT_TRUE(RunQuery(view));
    EXPECT_TRUE(messages.empty());
    const std::string asked = location->Received().OfKind("luwgetpos").at(0).raw;
    EXPECT_NE(asked.find("<ID>t-1</ID><ID>t-2</ID><ID>t-3</ID><ID>t-4</ID></IDLST>"), std::string::npos) << asked;
    const std::vector<std::vector<QString>> expected = {
        {U("T1"), U("最新数据(1小时以内)"), U("2"), U("66%")},
        {U("D1"), U("当天（不包含1小时以内）"), U("1"), U("33%")},
        {U("D2"), U("3天以内（不包含当天）"), U("0"), U("0%")},
        {U("D3"), U("7天以内3天以上"), U("0"), U("0%")},
        {U("D4"), U("15天以内7天以上"), U("0"), U("0%")},
        {U("D5"), U("30天以内15天以上"), U("0"), U("0%")},
        {U("OR"), U("30天以上"), U("0"), U("0%")},
    };
    EXPECT_EQ(Rows(view), expected);
    EXPECT_EQ(view.Model()->ItemData(1), "D1");

    // A time that reads as no date counts as older than 30 days; one after now as the latest.
    checked = {"t-7", "t-8"};
    ASSERT_TRUE(RunQuery(view));
    EXPECT_EQ(Rows(view)[0][2], U("1"));
    EXPECT_EQ(Rows(view)[0][3], U("50%"));
    EXPECT_EQ(Rows(view)[6][2], U("1"));
    EXPECT_EQ(Rows(view)[6][3], U("50%"));

    // The server gives nothing: seven empty rows at 0%, no division by zero.
    location->SetFailure(sim::HttpFailure::Garbage);
    ASSERT_TRUE(RunQuery(view));
    ASSERT_EQ(view.Model()->rowCount(), 7);
    for (const auto& row : Rows(view)) {
        EXPECT_EQ(row[2], U("0"));
        EXPECT_EQ(row[3], U("0%"));
    }
}

TEST_F(OnlineTab, ADoubleClickedBucketListsItsTargetsByGroupAndPlainName)
{
    CTabOnlineReportView view(OnlineSources());
    view.show();
    checked = {"t-1", "t-2", "t-3"};
    ASSERT_TRUE(RunQuery(view));
    view.List()->horizontalHeader()->setSortIndicator(2, Qt::AscendingOrder); // by count: T1 comes last
    ASSERT_EQ(view.Model()->ItemData(6), "T1");

    std::vector<std::vector<QString>> shown;
    bool refused = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<OnLineDetailDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), U("详情"));
        for (int row = 0; row < dialog->Model()->rowCount(); ++row)
            shown.push_back({dialog->Model()->CellText(row, 0), dialog->Model()->CellText(row, 1)});
        dialog->ExportButton()->click();
        dialog->OkButton()->click();
    });
    view.ShowBucketDetail(6);
    EXPECT_EQ(shown,
              (std::vector<std::vector<QString>>{{U("干线运输部"), U("京Bt-1")}, {U("干线运输部"), U("京Bt-2")}}));
    EXPECT_EQ(proposedNames, std::vector<QString>{U("在线统计")});
    EXPECT_EQ(folder.Read("report.csv"),
              G("组名称,目标名称,") + "\r\n" + G("干线运输部,京Bt-1,") + "\r\n" + G("干线运输部,京Bt-2,") + "\r\n");

    // An empty bucket's detail refuses its export.
    messages.clear();
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<OnLineDetailDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        refused = dialog->Model()->rowCount() == 0;
        dialog->ExportButton()->click();
        dialog->OkButton()->click();
    });
    view.ShowBucketDetail(0);
    EXPECT_TRUE(refused);
    EXPECT_EQ(MessageTexts(), std::vector<QString>{U("数据为空")});
    view.ShowBucketDetail(7); // no such row: no dialog
}

} // namespace
