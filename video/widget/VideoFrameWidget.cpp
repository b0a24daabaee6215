#include "video/VideoFrameWidget.h"

#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

VideoFrameWidget::VideoFrameWidget(QWidget* parent) : QWidget(parent), slot_(std::make_shared<FrameSlot>())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    WatchSlot();
}

void VideoFrameWidget::WatchSlot()
{
    slot_->SetWantedSize(width(), height());
    // Runs on the player's thread under the slot's lock: it only posts. The widget clears it
    // before it lets the slot go, and that waits for a wake-up in progress, so `this` is alive
    // here.
    slot_->SetWake([this] { QMetaObject::invokeMethod(this, [this] { TakeNewest(); }, Qt::QueuedConnection); });
}

void VideoFrameWidget::ResetSlot()
{
    slot_->SetWake({});
    slot_ = std::make_shared<FrameSlot>();
    WatchSlot();
    current_.reset();
    update();
}

VideoFrameWidget::~VideoFrameWidget()
{
    slot_->SetWake({});
}

void VideoFrameWidget::TakeNewest()
{
    if (auto newest = slot_->Take()) {
        current_ = std::move(newest);
        update();
    }
}

void VideoFrameWidget::resizeEvent(QResizeEvent* event)
{
    slot_->SetWantedSize(event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}

void VideoFrameWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!current_ || current_->width <= 0 || current_->height <= 0) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    const QImage image(current_->pixels.data(), current_->width, current_->height, current_->stride,
                       QImage::Format_RGB32);
    painter.drawImage(rect(), image);
    ++painted_;
}
