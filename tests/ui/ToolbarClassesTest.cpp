#include "GuiTestSupport.h"

#include "ui/CPaneToolbar.h"
#include "ui/CPictureBox.h"
#include "ui/CToolbarLabel.h"
#include "ui/CommandTarget.h"
#include "ui/base/StringTable.h"
#include "ui/ToolbarImages.h"

#include <QAction>
#include <QImage>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

class ToolbarClassesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        ToolbarImages::Instance().Load();
    }
};

TEST_F(ToolbarClassesTest, EveryCommandPictureLoadsInItsFixedOrderAndUnknownCommandsHaveNone)
{
    const ToolbarImages& images = ToolbarImages::Instance();
    const int commands[] = {32862, 32863, 32864, 32865, 32867, 32850, 32851, 32852, 32853, 32854, 32855,
                            32856, 32857, 32858, 32859, 32860, 32861, 250,   252,   251,   253,   32967};
    ASSERT_EQ(images.Count(), 22);
    for (int index = 0; index < 22; ++index) {
        SCOPED_TRACE(commands[index]);
        EXPECT_EQ(images.GetImageIndex(commands[index]), index);
        EXPECT_FALSE(images.Image(index).isNull());
        EXPECT_EQ(images.Image(index).width(), 16);
    }
    EXPECT_EQ(images.GetImageIndex(32940), -1);
    EXPECT_EQ(images.GetImageIndex(0), -1);
    EXPECT_TRUE(images.Icon(-1).isNull());
}

TEST_F(ToolbarClassesTest, WhiteIsTransparentInThePictures)
{
    const QImage gear = ToolbarImages::Instance().Image(ToolbarImages::Instance().GetImageIndex(32967));
    EXPECT_EQ(qAlpha(gear.pixel(0, 0)), 0); // corner of the white background
    EXPECT_EQ(qAlpha(gear.pixel(7, 7 - 5)), 255);
}

TEST_F(ToolbarClassesTest, CommandButtonCarriesPictureTipAndPrompt)
{
    CLumToolbar bar(59433, LoadStringId(102));
    QAction* save = bar.InsertCommandButton(32860);
    EXPECT_EQ(CommandIdOf(save), 32860);
    EXPECT_EQ(save->toolTip(), QString::fromUtf8("保存"));
    EXPECT_EQ(save->statusTip(), QString::fromUtf8("保存当前地图的中心点和比例尺."));
    EXPECT_FALSE(save->icon().isNull());
    int triggered = 0;
    QObject::connect(&bar, &CLumToolbar::commandTriggered, [&](int id) { triggered = id; });
    save->trigger();
    EXPECT_EQ(triggered, 32860);
    EXPECT_TRUE(bar.LoadState("Workspace", 0, 59433));
    EXPECT_TRUE(bar.AllowShowOnList());
}

// A pane that handles one command: disabled, checked and relabelled.
class OwnerPane : public QWidget, public CommandTarget {
public:
    bool UpdateCommand(int id, CommandState& state) override
    {
        if (id != 250)
            return false;
        state.enabled = enabled;
        state.checked = true;
        state.hasText = true;
        state.text = QStringLiteral("mode");
        return true;
    }
    bool RunCommand(int) override { return false; }
    bool enabled = false;
};

TEST_F(ToolbarClassesTest, PaneToolbarTakesItsButtonStatesFromTheOwnerElseTheParent)
{
    OwnerPane parentPane;
    OwnerPane owner;
    owner.enabled = true;
    auto* bar = new CPaneToolbar(300, &parentPane);
    QAction* mode = bar->InsertCommandButton(250);
    mode->setCheckable(true);
    QAction* other = bar->InsertCommandButton(32860);

    bar->OnUpdateCmdUI(true); // no owner: the parent pane decides
    EXPECT_FALSE(mode->isEnabled());
    EXPECT_FALSE(other->isEnabled()) << "no handler anywhere: disabled";

    bar->SetOwner(&owner);
    bar->OnUpdateCmdUI(true);
    EXPECT_TRUE(mode->isEnabled());
    EXPECT_TRUE(mode->isChecked());
    EXPECT_EQ(mode->text(), QStringLiteral("mode"));
    EXPECT_FALSE(bar->AllowShowOnList());
    EXPECT_FALSE(bar->AllowAltCustomization());
}

TEST_F(ToolbarClassesTest, ANewLabelTextReachesTheShownLabel)
{
    QToolBar bar;
    auto* label = new CToolbarLabel(110, QStringLiteral("0"), &bar);
    bar.addAction(label);
    bar.resize(400, 30);
    bar.show();
    ProcessPending();
    QWidget* widget = bar.widgetForAction(label);
    ASSERT_NE(widget, nullptr);
    const QImage before = widget->grab().toImage();
    const int narrow = widget->sizeHint().width();
    label->SetText(QStringLiteral("1000000"));
    ProcessPending();
    EXPECT_EQ(label->Text(), "1000000");
    EXPECT_GT(widget->sizeHint().width(), narrow);
    EXPECT_NE(widget->grab().toImage(), before);
}

TEST_F(ToolbarClassesTest, LabelWithoutHandlerIsDrawnLikeAnEnabledOne)
{
    QToolBar bar;
    auto* label = new CToolbarLabel(4711, QString::fromUtf8("搜索:"), &bar);
    bar.addAction(label);
    bar.resize(200, 30);
    bar.show();
    ProcessPending();
    QWidget* widget = bar.widgetForAction(label);
    ASSERT_NE(widget, nullptr);
    const QImage enabled = widget->grab().toImage();
    label->setEnabled(false);
    ProcessPending();
    EXPECT_FALSE(widget->isEnabled());
    EXPECT_EQ(widget->grab().toImage(), enabled);

    QObject* byName = CToolbarLabel::staticMetaObject.newInstance();
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(static_cast<CToolbarLabel*>(byName)->CommandId(), 0);
    EXPECT_TRUE(static_cast<CToolbarLabel*>(byName)->Text().isEmpty());
    delete byName;
}

TEST_F(ToolbarClassesTest, PictureBoxShowsTheBuiltInBannerWhenTheFileIsMissing)
{
    CPictureBox box;
    box.resize(120, 40);
    box.SetPicture(QStringLiteral("/nonexistent/title.bmp"));
    ASSERT_FALSE(box.Picture().isNull());
    const QImage banner(QStringLiteral(":/ui/images/bmp161.png"));
    EXPECT_EQ(box.Picture().toImage().convertToFormat(QImage::Format_RGB32),
              banner.convertToFormat(QImage::Format_RGB32));

    QTemporaryDir dir;
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString file = dir.filePath(QStringLiteral("title.bmp"));
    ASSERT_TRUE(red.save(file, "BMP"));
    box.SetPicture(file);
    EXPECT_EQ(box.Picture().size(), QSize(120, 40)) << "scaled to the control";
    const QImage shown = box.grab().toImage();
    EXPECT_EQ(shown.pixelColor(119, 39), QColor(Qt::red)) << "stretched over the whole control";
}

} // namespace
