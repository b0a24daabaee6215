#include "ui/ToolbarImages.h"

#include "ui/base/UiResources.h"

#include <QColor>
#include <QPixmap>

namespace {

ToolbarImages* g_toolbarImages = nullptr;

struct ImageRow {
    int command;
    int bitmap;
};

// Order is the image index.
constexpr ImageRow kImages[] = {
    {32862, 201}, {32863, 198}, {32864, 202}, {32865, 203}, {32867, 199}, {32850, 204},
    {32851, 32851}, {32852, 213}, {32853, 32853}, {32854, 207}, {32855, 211}, {32856, 215},
    {32857, 209}, {32858, 212}, {32859, 205}, {32860, 210}, {32861, 206}, {250, 227},
    {252, 230}, {251, 231}, {253, 233}, {32967, 247},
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
