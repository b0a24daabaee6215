#include "ui/ToolbarImages.h"

#include "ui/base/ResourceIds.h"
#include "ui/base/UiResources.h"

#include <QColor>
#include <QPixmap>

namespace {

ToolbarImages* g_toolbarImages = nullptr;

struct ImageRow {
    int command;
    int bitmap;
};

// Order is the image index; a bitmap is the number of its picture in the resources.
constexpr ImageRow kImages[] = {
    {res::ID_SYS_SWITCH_USER, 201},
    {res::ID_SYS_SMS, 198},
    {res::ID_SYS_SMS_RECORDS, 202},
    {res::ID_SYS_ALARM_RULES, 203},
    {res::ID_SYS_VERSION, 199},
    {res::ID_MAP_ARROW, 204},
    {res::ID_MAP_PAN, 32851},
    {res::ID_MAP_ZOOM_IN, 213},
    {res::ID_MAP_ZOOM_OUT, 32853},
    {res::ID_MAP_MEASURE, 207},
    {res::ID_MAP_BOX_SELECT, 211},
    {res::ID_MAP_POSITION, 215},
    {res::ID_MAP_PLACE_NAME, 209},
    {res::ID_MAP_TOGGLE_POIS, 212},
    {res::ID_MAP_SWITCH_SOURCE, 205},
    {res::ID_MAP_SAVE, 210},
    {res::ID_MAP_SNAPSHOT, 206},
    {res::ID_TARGET_SELECT_MODE, 227},
    {res::ID_VIDEO_LOGIN, 230},
    {res::ID_VIDEO_LOGOUT, 231},
    {res::ID_VIDEO_WINDOW, 233},
    {res::ID_SYS_CONFIG, 247},
};

} // namespace

QImage LoadMaskedBitmap(int bitmap)
{
    QImage image(QStringLiteral(":/ui/images/bmp%1.png").arg(bitmap));
    if (image.isNull())
        return image;
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0x00FFFFFF) == 0x00FFFFFF)
                line[x] = qRgba(255, 255, 255, 0);
        }
    }
    return image;
}

ToolbarImages& ToolbarImages::Instance()
{
    if (!g_toolbarImages)
        g_toolbarImages = new ToolbarImages();
    return *g_toolbarImages;
}

bool ToolbarImages::Exists()
{
    return g_toolbarImages != nullptr;
}

void ToolbarImages::Release()
{
    delete g_toolbarImages;
    g_toolbarImages = nullptr;
}

void ToolbarImages::Load()
{
    if (loaded_)
        return;
    EnsureUiResources();
    for (const ImageRow& row : kImages) {
        images_.push_back(LoadMaskedBitmap(row.bitmap));
        indexByCommand_.insert(row.command, static_cast<int>(images_.size()) - 1);
    }
    loaded_ = true;
}

int ToolbarImages::GetImageIndex(int commandId) const
{
    return indexByCommand_.value(commandId, -1);
}

QImage ToolbarImages::Image(int imageIndex) const
{
    if (imageIndex < 0 || imageIndex >= images_.size())
        return QImage();
    return images_[imageIndex];
}

QIcon ToolbarImages::Icon(int imageIndex) const
{
    const QImage image = Image(imageIndex);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}
