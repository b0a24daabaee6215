#include "video/CMonitorGroup.h"

#include "monitor/CMonitorGroupImpl.h"

CMonitorGroup::CMonitorGroup() : impl_(new CMonitorGroupImpl) {}

CMonitorGroup::~CMonitorGroup()
{
    delete impl_.data();
}

CMonitorGroupImpl* CMonitorGroup::Impl() const
{
    return impl_.data();
}

int CMonitorGroup::Create(QWidget* parent, const QRect& rect)
{
    return impl_ && impl_->CreateWindow(parent, rect) ? 1 : 0;
}

void CMonitorGroup::Rank(RankMode rank)
{
    if (impl_)
        impl_->ApplyRank(rank);
}

RankMode CMonitorGroup::GetRank() const
{
    return impl_ ? static_cast<RankMode>(impl_->Rank()) : RANK_4;
}

RankMode CMonitorGroup::GetPrevRank() const
{
    return impl_ ? static_cast<RankMode>(impl_->PrevRank()) : RANK_4;
}

void CMonitorGroup::Swap(int a, int b)
{
    if (impl_)
        impl_->SwapPanes(a, b);
}

int CMonitorGroup::SetCurlSel(int index)
{
    return impl_ ? impl_->SelectPane(index) : -1;
}

int CMonitorGroup::GetCurSel() const
{
    return impl_ ? impl_->Selection() : -1;
}

void CMonitorGroup::EnsureVisible(int index)
{
    if (impl_)
        impl_->EnsureVisible(index);
}

void CMonitorGroup::SelectNext()
{
    if (impl_)
        impl_->SelectNext();
}

void CMonitorGroup::SetZoomIn()
{
    if (impl_)
        impl_->ZoomIn();
}

void CMonitorGroup::SetZoomOut()
{
    if (impl_)
        impl_->ZoomOut();
}

int CMonitorGroup::CheckIndex(int index)
{
    return static_cast<unsigned>(index) < static_cast<unsigned>(kWallPaneCount) ? 1 : 0;
}

CMonitor* CMonitorGroup::GetMonitor(int index) const
{
    return impl_ ? impl_->Monitor(index) : nullptr;
}

void CMonitorGroup::SetPlayEvent(PlayEvent event)
{
    if (impl_)
        impl_->playEvent = std::move(event);
}

void CMonitorGroup::SetMessageEvent(MessageEvent event)
{
    if (impl_)
        impl_->messageEvent = std::move(event);
}

void CMonitorGroup::RunMenuCommand(int id)
{
    if (impl_)
        impl_->RunMenuCommand(id);
}

void CMonitorGroup::MoveWindow(int x, int y, int width, int height, int repaint)
{
    MoveWindow(QRect(x, y, width, height), repaint);
}

void CMonitorGroup::MoveWindow(const QRect& rect, int repaint)
{
    if (!impl_)
        return;
    impl_->setGeometry(rect);
    if (repaint)
        impl_->update();
}

int CMonitorGroup::ShowWindow(int show)
{
    if (!impl_)
        return 0;
    const bool wasVisible = impl_->isVisible();
    impl_->setVisible(show != 0);
    return wasVisible ? 1 : 0;
}

int CMonitorGroup::IsWindowVisible() const
{
    return impl_ && impl_->isVisible() ? 1 : 0;
}

QRect CMonitorGroup::GetWindowRect() const
{
    return impl_ ? impl_->geometry() : QRect();
}

QWidget* CMonitorGroup::GetSafeHwnd() const
{
    return impl_ && impl_->IsCreated() ? impl_.data() : nullptr;
}
