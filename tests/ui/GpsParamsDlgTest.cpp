#include "GuiTestSupport.h"

#include "util/TextHelpers.h"
#include "ui/base/MessageBox.h"
#include "ui/gps/CGpsParamsDlg.h"
#include "ui/gps/CKvListCtrl.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class GpsParamsDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        SetMessageBoxHook([this](const QString&, const QString& text, int style) {
            messages.push_back(text);
            styles.push_back(style);
            return IDOK;
        });
        columns = {{0, Utf8ToAnsi("目标名称"), 1, 120}, {4, Utf8ToAnsi("分组"), 0, 100}, {11, Utf8ToAnsi("速度"), 1, 90}};
    }
    void TearDown() override { SetMessageBoxHook(nullptr); }

    std::vector<GpsColumn> columns;
    std::vector<QString> messages;
    std::vector<int> styles;
};

TEST_F(GpsParamsDlgTest, RowsShowTheColumnsAndSaveRebuildsThem)
{
    CGpsParamsDlg dialog(&columns);
    EXPECT_EQ(dialog.windowTitle(), U("GPS参数设置"));
    CKvListCtrl* list = dialog.List();
    ASSERT_EQ(list->ItemCount(), 3);
    EXPECT_EQ(list->ColumnCaption(0), U("名称"));
    EXPECT_EQ(list->ColumnCaption(1), U("宽度"));
    EXPECT_EQ(list->ColumnCaption(2), "ID");
    EXPECT_EQ(list->ItemText(1, 0), U("分组"));
    EXPECT_EQ(list->ItemText(1, 1), "100");
    EXPECT_EQ(list->ItemText(1, 2), "4");
    EXPECT_EQ(list->item(1, 0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(dialog.ResetButton()->isEnabled());

    // Choosing a row fills the fields.
    list->selectRow(2);
    EXPECT_EQ(dialog.NameEdit()->text(), U("速度"));
    EXPECT_EQ(dialog.WidthEdit()->text(), "90");

    dialog.NameEdit()->setText(U("车速"));
    dialog.WidthEdit()->setText("200");
    dialog.OnModify();
    EXPECT_TRUE(messages.empty());
    list->item(1, 0)->setCheckState(Qt::Checked);
    dialog.OnMoveUp(); // row 2 goes to 1
    EXPECT_EQ(list->SelectedRows(), std::vector<int>{1});
    dialog.OnSave();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[1].id, 11);
    EXPECT_EQ(columns[1].caption, Utf8ToAnsi("车速"));
    EXPECT_EQ(columns[1].width, 200);
    EXPECT_EQ(columns[1].visible, 1);
    EXPECT_EQ(columns[2].id, 4);
    EXPECT_EQ(columns[2].visible, 1);
}

TEST_F(GpsParamsDlgTest, ModifyRefusesBadInput)
{
    CGpsParamsDlg dialog(&columns);
    const QString range = U("请输入80-500的值.");
    struct Case {
        int row; // -1: none selected
        const char* name;
        const char* width;
        QString message;
    };
    const std::vector<Case> cases = {
        {0, "x", "79", range},  {0, "x", "501", range},        {0, "x", "", range},
        {-1, "x", "80", U("请选择一列.")}, {0, "", "100", U("无效的名称")}, {0, "a b", "100", U("无效的名称")},
    };
    for (const Case& c : cases) {
        messages.clear();
        dialog.List()->clearSelection();
        if (c.row >= 0)
            dialog.List()->selectRow(c.row);
        dialog.NameEdit()->setText(c.name);
        dialog.WidthEdit()->setText(c.width);
        dialog.OnModify();
        ASSERT_EQ(messages.size(), 1u) << c.name << " " << c.width;
        EXPECT_EQ(messages[0], c.message);
        EXPECT_EQ(styles.back(), MB_ICONEXCLAMATION);
        EXPECT_EQ(dialog.List()->ItemText(0, 0), U("目标名称"));
        EXPECT_EQ(dialog.List()->ItemText(0, 1), "120");
    }
    // The limits themselves are accepted.
    for (const char* width : {"80", "500"}) {
        messages.clear();
        dialog.List()->selectRow(0);
        dialog.NameEdit()->setText("n");
        dialog.WidthEdit()->setText(width);
        dialog.OnModify();
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(dialog.List()->ItemText(0, 1), width);
    }
}

TEST_F(GpsParamsDlgTest, MovesStopAtTheEndsAndNeedASelection)
{
    CGpsParamsDlg dialog(&columns);
    dialog.OnMoveDown();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], U("请选择一列."));
    dialog.List()->selectRow(0);
    dialog.OnMoveUp();
    dialog.List()->selectRow(2);
    dialog.OnMoveDown();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(dialog.List()->ItemText(0, 2), "0");
    EXPECT_EQ(dialog.List()->ItemText(2, 2), "11");
    dialog.List()->selectRow(0);
    dialog.OnMoveDown();
    dialog.OnMoveDown();
    EXPECT_EQ(dialog.List()->ItemText(2, 2), "0");
    EXPECT_EQ(dialog.List()->item(2, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(dialog.List()->ItemText(0, 2), "4");
}

TEST_F(GpsParamsDlgTest, CancelLeavesTheColumnsUntouched)
{
    const std::vector<GpsColumn> before = columns;
    {
        CGpsParamsDlg dialog(&columns);
        dialog.List()->selectRow(0);
        dialog.OnMoveDown();
        dialog.reject();
    }
    ASSERT_EQ(columns.size(), before.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        EXPECT_EQ(columns[i].id, before[i].id);
}

} // namespace
