#pragma once
// The main frame's commands that decide which targets the operator follows: adding targets to
// monitoring (subscribing them on the push link, so their positions start to arrive), removing
// them one by one or all at once, and locking one target so that the map follows it. They run on
// the user-interface thread; the views they change are reached through callbacks that the frame
// fills in, and a callback left empty means that view is absent.

#include "records/PositionRecords.h"
#include "records/TargetRecords.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class MonitorList;
class PositionCache;
class TcpClient;

// An item of the target tree as the commands see it: its id and kind (0 root, 1 group, 2 target,
// 3 video channel).
struct MonitorTreeItem {
    std::string id;
    int kind = 0;
};

// The push-link requests the commands send. Each single request carries a new message id.
struct MonitorLink {
    std::function<bool(const std::string& targetId, const std::string& messageId)> subscribe;
    std::function<bool(const std::string& targetId, const std::string& messageId)> queryPosition;
    std::function<bool(const std::string& targetId, const std::string& messageId)> unsubscribe;
    // Straight onto the connection with the session id given (the removal of every row).
    std::function<bool(const std::string& messageId, const std::string& targetId, const std::string& sessionId)>
        sendUnsubscribe;
    std::function<std::string()> sessionId;
    std::function<bool()> loggedIn;
    // Subscribes every target and asks for its position off the window, paced so that a whole
    // account never floods the server or the send queue; returns at once. Without it each
    // target's two requests are sent one by one through subscribe and queryPosition.
    std::function<void(const std::vector<std::string>& targetIds)> subscribeAndQuery;
};
// The requests of the program's push link.
MonitorLink MonitorLinkOf(TcpClient& client);

struct MonitoringViews {
    // --- Target tree ---
    // The selected item; false when none is selected.
    std::function<bool(MonitorTreeItem& item)> selectedTreeItem;
    // Every item under the selected one, depth first, children before the next sibling.
    std::function<std::vector<MonitorTreeItem>()> itemsUnderSelected;
    // Hides the tree while a command walks it (false) and shows it again (true).
    std::function<void(bool shown)> showTree;

    // --- Live list ---
    std::function<void(const std::string& targetId)> updateRow;
    // The rows of many targets at once, repainting once; without it each goes through updateRow.
    std::function<void(const std::vector<std::string>& targetIds)> updateRows;
    std::function<void(const std::string& targetId)> removeRow;
    // The rows of many targets at once; without it each goes through removeRow.
    std::function<void(const std::vector<std::string>& targetIds)> removeRows;
    std::function<void()> updateCountLabel;
    // Target ids of the selected rows and of every row, first row first.
    std::function<std::vector<std::string>()> selectedRowIds;
    std::function<std::vector<std::string>()> rowIds;

    // --- Map view ---
    std::function<void(const TargetInfo& target, const Gpsinfo& position, bool locked)> pushGps;
    std::function<void()> resetLockedTrail;
    std::function<void()> clearLockedTrack;
    // Removes the target's marker from the live layer.
    std::function<void(const std::string& targetId)> removeLiveMarker;
    std::function<void()> clearLiveLayer;

    // --- Frame ---
    // The target on whose item, row or marker the operator last opened a context menu.
    std::function<std::string()> contextTargetId;
};

struct MonitoringData {
    PositionCache& positions;
    MonitorList& monitored;
    std::function<bool(const std::string& targetId, TargetInfo* target)> findTarget;
    std::function<std::string()> lockedTarget;
    std::function<void(const std::string& targetId)> setLockedTarget;
};

class MonitoringCommands {
public:
    MonitoringCommands(MonitorLink link, MonitoringData data, MonitoringViews views);

    // "添加监控" on the tree: the selected target, or every target under the selected item.
    void OnMonitor();
    // "取消监控" on the tree, the live list's selected rows, or the map's context target.
    void OnUnmonitorTree();
    void OnUnmonitorList();
    void OnUnmonitorMap();
    // "取消全部监控": every row of the live list, the cache and the monitored set.
    void OnUnmonitorAll();
    // "锁定目标" / "解除锁定" on the tree's selected target, the first selected row, the context target.
    void OnToggleLockTree();
    void OnToggleLockList();
    void OnToggleLockMap();

    // Enable and label rules. Monitoring needs a logged-in push link; a removal is refused for
    // the locked target.
    bool LoggedIn() const;
    bool UnmonitorEnabled() const;
    // The tree's lock entry: whether the selected target is the locked one; nothing when the
    // selected item is not a target (its label stays as it is).
    std::optional<bool> TreeItemIsLocked() const;
    // The list's and the map's lock entry: whether the context target is the locked one.
    bool ContextIsLocked() const;

private:
    // The selected target, or every target under the selected item, in the tree's order.
    std::vector<std::string> SelectedTargets() const;
    void UnmonitorFromTree(const std::string& targetId);
    // The tree's selected item when it is a target, then every target under it, with the tree
    // kept from repainting meanwhile and the live list's count refreshed after.
    void ForEachSelectedTarget(void (MonitoringCommands::*act)(const std::string& targetId));
    // Both lock commands that need a cached position pass it; the tree's does not.
    void ToggleLock(const std::string& targetId, bool needsPosition);

    MonitorLink link_;
    MonitoringData data_;
    MonitoringViews views_;
};
