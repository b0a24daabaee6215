#include "ui/model/MonitoringCommands.h"

#include "live/MonitorList.h"
#include "live/PositionCache.h"
#include "push/TcpClient.h"
#include "push/TcpClientImp.h"
#include "util/GuidHelpers.h"

#include <set>

namespace {

constexpr int kTargetItem = 2;

template <typename Function, typename... Args>
void CallIfSet(const Function& function, Args&&... args)
{
    if (function)
        function(std::forward<Args>(args)...);
}

} // namespace

MonitorLink MonitorLinkOf(TcpClient& client)
{
    MonitorLink link;
    link.subscribe = [&client](const std::string& id, const std::string& message) {
        return client.Subscribe(id, message);
    };
    link.queryPosition = [&client](const std::string& id, const std::string& message) {
        return client.QueryPosition(id, message);
    };
    link.unsubscribe = [&client](const std::string& id, const std::string& message) {
        return client.Unsubscribe(id, message);
    };
    link.sendUnsubscribe = [&client](const std::string& message, const std::string& id, const std::string& session) {
        return client.SocketSide().SendUnsubscribe(message, id, session);
    };
    link.sessionId = [&client] { return client.GetSessionId(); };
    link.loggedIn = [&client] { return client.IsLoggedIn(); };
    return link;
}

MonitoringCommands::MonitoringCommands(MonitorLink link, MonitoringData data, MonitoringViews views)
    : link_(std::move(link)), data_(std::move(data)), views_(std::move(views))
{
}

std::vector<std::string> MonitoringCommands::SelectedTargets() const
{
    std::vector<std::string> ids;
    MonitorTreeItem selected;
    if (!views_.selectedTreeItem || !views_.selectedTreeItem(selected))
        return ids;
    if (selected.kind == kTargetItem)
        ids.push_back(selected.id);
    if (views_.itemsUnderSelected)
        for (MonitorTreeItem& item : views_.itemsUnderSelected())
            if (item.kind == kTargetItem)
                ids.push_back(std::move(item.id));
    return ids;
}

void MonitoringCommands::ForEachSelectedTarget(void (MonitoringCommands::*act)(const std::string& targetId))
{
    MonitorTreeItem selected;
    if (!views_.selectedTreeItem || !views_.selectedTreeItem(selected))
        return;
    CallIfSet(views_.showTree, false);
    for (const std::string& id : SelectedTargets())
        (this->*act)(id);
    CallIfSet(views_.updateCountLabel);
    CallIfSet(views_.showTree, true);
}

void MonitoringCommands::OnMonitor()
{
    MonitorTreeItem selected;
    if (!views_.selectedTreeItem || !views_.selectedTreeItem(selected))
        return;
    CallIfSet(views_.showTree, false);
    const std::vector<std::string> ids = SelectedTargets();
    // A refused request (no connection, a full send queue) is not reported: the monitored list
    // re-subscribes the target after the next push-link login anyway.
    if (link_.subscribeAndQuery) {
        link_.subscribeAndQuery(ids);
    } else {
        for (const std::string& id : ids) {
            CallIfSet(link_.subscribe, id, NewUuidText());
            CallIfSet(link_.queryPosition, id, NewUuidText());
        }
    }
    for (const std::string& id : ids)
        data_.monitored.Add(id);
    if (views_.updateRows) {
        views_.updateRows(ids);
    } else {
        for (const std::string& id : ids)
            CallIfSet(views_.updateRow, id);
    }
    CallIfSet(views_.updateCountLabel);
    CallIfSet(views_.showTree, true);
}

void MonitoringCommands::UnmonitorFromTree(const std::string& targetId)
{
    CallIfSet(link_.unsubscribe, targetId, NewUuidText());
    data_.monitored.Remove(targetId);
    CallIfSet(views_.removeRow, targetId);
    CallIfSet(views_.removeLiveMarker, targetId);
}

void MonitoringCommands::OnUnmonitorTree()
{
    // The cached positions stay: the targets are still located.
    if (!views_.removeRows) {
        ForEachSelectedTarget(&MonitoringCommands::UnmonitorFromTree);
        return;
    }
    MonitorTreeItem selected;
    if (!views_.selectedTreeItem || !views_.selectedTreeItem(selected))
        return;
    CallIfSet(views_.showTree, false);
    // A whole account's rows go in one batch: one by one, each removal moves every row after it.
    const std::vector<std::string> ids = SelectedTargets();
    for (const std::string& id : ids) {
        CallIfSet(link_.unsubscribe, id, NewUuidText());
        data_.monitored.Remove(id);
        CallIfSet(views_.removeLiveMarker, id);
    }
    views_.removeRows(ids);
    CallIfSet(views_.updateCountLabel);
    CallIfSet(views_.showTree, true);
}

void MonitoringCommands::OnUnmonitorList()
{
    if (!views_.selectedRowIds)
        return;
    const std::vector<std::string> selected = views_.selectedRowIds();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const std::string id = *it; // the row, and the id it carries, go below
        CallIfSet(link_.unsubscribe, id, NewUuidText());
        data_.monitored.Remove(id);
        CallIfSet(views_.removeLiveMarker, id);
        CallIfSet(views_.removeRow, id);
        data_.positions.Remove(id);
    }
    CallIfSet(views_.updateCountLabel);
}

void MonitoringCommands::OnUnmonitorMap()
{
    if (!views_.contextTargetId)
        return;
    const std::string id = views_.contextTargetId();
    if (id.empty())
        return;
    CallIfSet(link_.unsubscribe, id, NewUuidText());
    data_.monitored.Remove(id);
    CallIfSet(views_.removeLiveMarker, id);
    CallIfSet(views_.removeRow, id);
}

void MonitoringCommands::OnUnmonitorAll()
{
    data_.positions.Clear();
    const std::string session = link_.sessionId ? link_.sessionId() : std::string();
    std::set<std::string> unsubscribed;
    if (views_.rowIds) {
        const std::vector<std::string> rows = views_.rowIds();
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            const std::string id = *it;
            CallIfSet(link_.sendUnsubscribe, NewUuidText(), id, session);
            unsubscribed.insert(id);
            CallIfSet(views_.removeRow, id);
        }
    }
    // The monitored targets without a row (of groups the list does not show) are unsubscribed
    // too: the push server would go on sending them, and they would come back.
    std::vector<std::string> monitored;
    data_.monitored.GetAll(monitored);
    for (const std::string& id : monitored)
        if (unsubscribed.count(id) == 0)
            CallIfSet(link_.sendUnsubscribe, NewUuidText(), id, session);
    data_.monitored.Clear();
    CallIfSet(views_.clearLiveLayer);
    CallIfSet(views_.updateCountLabel);
}

void MonitoringCommands::ToggleLock(const std::string& targetId, bool needsPosition)
{
    if (targetId.empty())
        return;
    TargetInfo target;
    if (!data_.findTarget || !data_.findTarget(targetId, &target))
        return;
    Gpsinfo position;
    const bool located = data_.positions.Get(targetId, &position);
    if (needsPosition && !located)
        return;
    CallIfSet(views_.resetLockedTrail);
    const bool unlock = data_.lockedTarget && data_.lockedTarget() == targetId;
    if (unlock) {
        CallIfSet(data_.setLockedTarget, std::string());
        CallIfSet(views_.clearLockedTrack);
    } else {
        CallIfSet(data_.setLockedTarget, targetId);
    }
    if (located)
        CallIfSet(views_.pushGps, target, position, !unlock);
}

void MonitoringCommands::OnToggleLockTree()
{
    MonitorTreeItem selected;
    if (!views_.selectedTreeItem || !views_.selectedTreeItem(selected) || selected.kind != kTargetItem)
        return;
    ToggleLock(selected.id, false);
}

void MonitoringCommands::OnToggleLockList()
{
    if (!views_.selectedRowIds)
        return;
    const std::vector<std::string> selected = views_.selectedRowIds();
    if (!selected.empty())
        ToggleLock(selected.front(), true);
}

void MonitoringCommands::OnToggleLockMap()
{
    if (views_.contextTargetId)
        ToggleLock(views_.contextTargetId(), true);
}

bool MonitoringCommands::LoggedIn() const
{
    return link_.loggedIn && link_.loggedIn();
}

bool MonitoringCommands::UnmonitorEnabled() const
{
    if (ContextIsLocked())
        return false;
    return LoggedIn();
}

std::optional<bool> MonitoringCommands::TreeItemIsLocked() const
{
    MonitorTreeItem selected;
    if (!views_.selectedTreeItem || !views_.selectedTreeItem(selected) || selected.kind != kTargetItem)
        return std::nullopt;
    return data_.lockedTarget && data_.lockedTarget() == selected.id;
}

bool MonitoringCommands::ContextIsLocked() const
{
    if (!views_.contextTargetId || !data_.lockedTarget)
        return false;
    const std::string locked = data_.lockedTarget();
    return !locked.empty() && locked == views_.contextTargetId();
}
