#include "monitor/CScreen.h"

#include <QPainter>

namespace {

const QColor kSurfaceGrey(50, 50, 50);
constexpr int kTextPixels = 12;

} // namespace

CScreen::CScreen(QWidget* parent) : VideoFrameWidget(parent)
{
    setObjectName(QStringLiteral("CScreen"));
    font_ = font();
    font_.setPixelSize(kTextPixels);
}

void CScreen::SetText(const QString& text)
{
    text_ = text;
}

void CScreen::paintEvent(QPaintEvent* event)
{
    if (Current()) {
        VideoFrameWidget::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(kSurfaceGrey);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    painter.setFont(font_);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text_);
}
