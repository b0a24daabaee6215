#include "video/CMonitor.h"

#include "monitor/CMonitorImpl.h"

CMonitor::CMonitor(int index) : impl_(new CMonitorImpl(index)) {}

CMonitor::~CMonitor()
{
    delete impl_.data();
}

CMonitorImpl* CMonitor::Impl() const
{
    return impl_.data();
}

int CMonitor::Create(QWidget* parent, const QRect& rect, unsigned id)
{
    return impl_ && impl_->CreateWindow(parent, rect, id) ? 1 : 0;
}

void CMonitor::SetSel(int selected, int redraw)
{
    if (impl_)
        impl_->SetSel(selected != 0, redraw != 0);
}

int CMonitor::GetSel() const
{
    return impl_ && impl_->IsSelected() ? 1 : 0;
}

int CMonitor::GetIndex() const
{
    return impl_ ? impl_->Index() : -1;
}

void CMonitor::SetIndex(int index)
{
    if (impl_)
        impl_->SetIndex(index);
}

void CMonitor::SetText(const QString& text, int redraw)
{
    if (impl_)
        impl_->SetText(text, redraw != 0);
}

QString CMonitor::GetText() const
{
    return impl_ ? impl_->Text() : QString();
}

void CMonitor::SetTipText(const QString& text, int redraw)
{
    if (impl_)
        impl_->SetTipText(text, redraw != 0);
}

QString CMonitor::GetTipText() const
{
    return impl_ ? impl_->TipText() : QString();
}

void CMonitor::SetLayout(LayoutMode layout)
{
    if (impl_)
        impl_->SetLayoutMode(layout);
}

LayoutMode CMonitor::GetLayout() const
{
    return impl_ ? impl_->Layout() : LAYOUT_STRIP_BELOW;
}

std::shared_ptr<IDevice> CMonitor::GetDevice() const
{
    return impl_ ? impl_->Device() : nullptr;
}

void CMonitor::SetLButtonDownEvent(LButtonDownEvent event)
{
    if (impl_)
        impl_->lButtonDown = std::move(event);
}

void CMonitor::SetContextMenuEvent(ContextMenuEvent event)
{
    if (impl_)
        impl_->contextMenu = std::move(event);
}

void CMonitor::SetDblClicked(DblClickEvent event)
{
    if (impl_)
        impl_->doubleClick = std::move(event);
}

void CMonitor::SetSwapEvent(SwapEvent event)
{
    if (impl_)
        impl_->swap = std::move(event);
}

void CMonitor::SetSelWndEvent(SelectEvent event)
{
    if (impl_)
        impl_->select = std::move(event);
}

bool CMonitor::Play(std::shared_ptr<IDevice> device)
{
    return impl_ && impl_->Play(std::move(device));
}

void CMonitor::Stop()
{
    if (impl_)
        impl_->Stop();
}

bool CMonitor::SendPtz(PtzCommand command)
{
    const std::shared_ptr<IDevice> device = GetDevice();
    return device && device->SendPtz(command);
}

bool CMonitor::StartLocalRecord()
{
    const std::shared_ptr<IDevice> device = GetDevice();
    return device && device->StartLocalRecord();
}

void CMonitor::StopLocalRecord()
{
    if (const std::shared_ptr<IDevice> device = GetDevice())
        device->StopLocalRecord();
}

bool CMonitor::Snapshot()
{
    const std::shared_ptr<IDevice> device = GetDevice();
    return device && device->Snapshot();
}

void CMonitor::MoveWindow(int x, int y, int width, int height, int repaint)
{
    MoveWindow(QRect(x, y, width, height), repaint);
}

void CMonitor::MoveWindow(const QRect& rect, int repaint)
{
    if (!impl_)
        return;
    impl_->setGeometry(rect);
    if (repaint)
        impl_->update();
}

void CMonitor::ShowWindow(int show)
{
    if (impl_)
        impl_->setVisible(show != 0);
}

int CMonitor::IsWindowVisible() const
{
    return impl_ && impl_->isVisible() ? 1 : 0;
}

QRect CMonitor::GetWindowRect() const
{
    return impl_ ? impl_->geometry() : QRect();
}

QWidget* CMonitor::Window() const
{
    return impl_.data();
}
