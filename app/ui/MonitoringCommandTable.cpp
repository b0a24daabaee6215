#include "ui/MonitoringCommandTable.h"

#include "ui/CMainFrame.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"
#include "ui/model/MonitoringCommands.h"

namespace {

void LockLabel(CommandState& state, bool locked)
{
    state.hasText = true;
    state.text = LoadStringId(locked ? res::IDS_UNLOCK_TARGET : res::IDS_LOCK_TARGET);
}

} // namespace

void RegisterMonitoringCommands(CMainFrame& frame, std::shared_ptr<MonitoringCommands> commands)
{
    MonitoringCommands* c = commands.get();
    // The handlers share the commands object; it lives as long as the frame's table.
    auto run = [commands](void (MonitoringCommands::*handler)()) {
        return [commands, handler] { ((*commands).*handler)(); };
    };
    const auto loggedIn = [c](CommandState& state) { state.enabled = c->LoggedIn(); };
    const auto notLocked = [c](CommandState& state) { state.enabled = c->UnmonitorEnabled(); };
    const auto contextLock = [c](CommandState& state) { LockLabel(state, c->ContextIsLocked()); };

    frame.SetCommandHandler(res::ID_TREE_MONITOR, run(&MonitoringCommands::OnMonitor), loggedIn);
    frame.SetCommandHandler(res::ID_TREE_UNMONITOR, run(&MonitoringCommands::OnUnmonitorTree), notLocked);
    frame.SetCommandHandler(res::ID_TREE_LOCK, run(&MonitoringCommands::OnToggleLockTree), [c](CommandState& state) {
        if (const auto locked = c->TreeItemIsLocked())
            LockLabel(state, *locked);
    });
    frame.SetCommandHandler(res::ID_LIST_UNMONITOR, run(&MonitoringCommands::OnUnmonitorList), notLocked);
    frame.SetCommandHandler(res::ID_LIST_UNMONITOR_ALL, run(&MonitoringCommands::OnUnmonitorAll), loggedIn);
    frame.SetCommandHandler(res::ID_LIST_LOCK, run(&MonitoringCommands::OnToggleLockList), contextLock);
    frame.SetCommandHandler(res::ID_MAPMENU_UNMONITOR, run(&MonitoringCommands::OnUnmonitorMap), notLocked);
    frame.SetCommandHandler(res::ID_MAPMENU_LOCK, run(&MonitoringCommands::OnToggleLockMap), contextLock);
}
