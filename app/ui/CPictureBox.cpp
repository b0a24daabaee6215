#include "ui/CPictureBox.h"

#include "ui/base/ResourceIds.h"
#include "ui/base/UiResources.h"

#include <QImage>
#include <QPainter>

CPictureBox::CPictureBox(QWidget* parent) : QWidget(parent) {}

void CPictureBox::SetPicture(const QString& path)
{
    QImage image(path);
    if (!image.isNull() && !size().isEmpty())
        image = image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image.isNull()) {
        EnsureUiResources();
        image = QImage(QStringLiteral(":/ui/images/bmp%1.png").arg(res::IDB_BANNER));
    }
    picture_ = QPixmap::fromImage(image);
    update();
}

void CPictureBox::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), picture_, picture_.rect());
}
