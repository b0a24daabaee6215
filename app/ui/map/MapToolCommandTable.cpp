#include "ui/map/MapToolCommandTable.h"

#include "ui/CMainFrame.h"
#include "ui/base/ResourceIds.h"
#include "ui/map/CTabMapView.h"
#include "ui/map/MapToolCommands.h"

void RegisterMapToolCommands(CMainFrame& frame, std::shared_ptr<MapToolCommands> commands)
{
    commands->Attach(frame);
    MapToolCommands* c = commands.get();
    // The handlers share the commands object; it lives as long as the frame's table.
    auto run = [commands](void (MapToolCommands::*handler)()) {
        return [commands, handler] { ((*commands).*handler)(); };
    };
    // A tool is checked while it is the map's; without a map view the tools do nothing, so they
    // are disabled.
    const auto tool = [c](int mode) {
        return [c, mode](CommandState& state) {
            state.enabled = c->HasMapView();
            state.checked = c->ToolMode() == mode;
        };
    };
    const auto withMap = [c](CommandState& state) { state.enabled = c->HasMapView(); };

    frame.SetCommandHandler(res::ID_MAP_ARROW, run(&MapToolCommands::OnArrow), tool(maptool::kArrow));
    frame.SetCommandHandler(res::ID_MAP_MEASURE, run(&MapToolCommands::OnMeasure), tool(maptool::kMeasure));
    frame.SetCommandHandler(res::ID_MAP_BOX_SELECT, run(&MapToolCommands::OnBoxSelection), tool(maptool::kBoxSelection));
    frame.SetCommandHandler(res::ID_MAP_POSITION, run(&MapToolCommands::OnPosition), tool(maptool::kPosition));
    frame.SetCommandHandler(res::ID_MAP_PLACE_NAME, run(&MapToolCommands::OnPlaceName), tool(maptool::kPlaceName));
    frame.SetCommandHandler(res::ID_MAP_TOGGLE_POIS, run(&MapToolCommands::OnTogglePois), withMap);
    frame.SetCommandHandler(res::ID_MAP_SAVE, run(&MapToolCommands::OnSaveMapView), withMap);
    frame.SetCommandHandler(res::ID_MAP_SNAPSHOT, run(&MapToolCommands::OnSnapshot),
                            [c](CommandState& state) { state.enabled = c->HasLoadedPage(); });
    // Both "图标" entries do nothing and stay enabled.
    frame.SetCommandHandler(res::ID_LIST_ICONS, [] {});
    frame.SetCommandHandler(res::ID_MAPMENU_ICONS, [] {});
    // One download at a time.
    frame.SetCommandHandler(res::ID_SYS_DOWNLOAD_DEFINITIONS, run(&MapToolCommands::OnDownloadDefinitions),
                            [c](CommandState& state) { state.enabled = !c->IsDownloading(); });
}
