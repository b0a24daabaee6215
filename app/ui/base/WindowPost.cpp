#include "ui/base/WindowPost.h"

#include <QMetaObject>

WindowPost::WindowPost(QObject* receiver) : receiver_(receiver) {}

bool WindowPost::Post(std::function<void()> call)
{
    std::lock_guard guard(mutex_);
    if (!receiver_)
        return false;
    return QMetaObject::invokeMethod(receiver_, std::move(call), Qt::QueuedConnection);
}

void WindowPost::Detach()
{
    std::lock_guard guard(mutex_);
    receiver_ = nullptr;
}

bool WindowPost::IsAttached() const
{
    std::lock_guard guard(mutex_);
    return receiver_ != nullptr;
}
