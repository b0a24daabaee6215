#include "rules/ui/CRuleMapPointDlg.h"

#include "rules/Rule.h"
#include "rules/ui/DialogUnits.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/StringTable.h"

#include "CWebMapCtrl.h"
#include "IMapCtrl.h"

#include <QAction>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <charconv>

namespace {

constexpr int kDialogId = 193;
constexpr int kToolbarId = 59393;
constexpr int kMapWindowId = 3000;
constexpr int kAddCommand = 131;
constexpr int kMoveCommand = 132;
constexpr int kDeleteCommand = 133;
constexpr int kClearCommand = 134;
constexpr int kMapToolCommand = 135;
constexpr int kOneViewZoom = 8;
const wchar_t kGraphicLayer[] = L"RULE_GRAPHIC";
const wchar_t kPointLayer[] = L"RULE_LAYER";
constexpr const char* kGraphicId = "GRAPHIC";

struct Command {
    int id;
    int textId;
};
constexpr Command kModeCommands[] = {
    {kAddCommand, 140}, {kMoveCommand, 142}, {kDeleteCommand, 141}, {kClearCommand, 143}, {kMapToolCommand, 146},
};

// Windows colour values: 0x00BBGGRR.
constexpr unsigned WindowsRgb(unsigned r, unsigned g, unsigned b)
{
    return r | (g << 8) | (b << 16);
}

std::string Narrow(const std::wstring& wide)
{
    return QStringToAnsi(QString::fromStdWString(wide));
}

} // namespace

CRuleMapPointDlg::CRuleMapPointDlg(std::uint32_t kind, RuleMapSettings settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      kind_(kind),
      settings_(std::move(settings))
{
    setObjectName(QStringLiteral("Dialog%1").arg(kDialogId));
    setWindowTitle(U("地图取点"));
    setSizeGripEnabled(true);
    resize(DluSize(317, 183));

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar%1").arg(kToolbarId));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar_->setMovable(false);
    for (const Command& command : kModeCommands) {
        QAction* action = toolbar_->addAction(LoadStringId(command.textId));
        action->setData(command.id);
        action->setCheckable(command.id != kClearCommand);
        connect(action, &QAction::triggered, this, [this, id = command.id] { RunCommand(id); });
    }
    toolbar_->addSeparator();
    for (const Command& command : {Command{IDOK, 144}, Command{IDCANCEL, 145}}) {
        QAction* action = toolbar_->addAction(LoadStringId(command.textId));
        action->setData(command.id);
        connect(action, &QAction::triggered, this, [this, id = command.id] { RunCommand(id); });
    }

    map_ = settings_.makeMapCtrl ? settings_.makeMapCtrl(this) : nullptr;
    if (!map_) {
        auto* web = new CWebMapCtrl(this);
        if (web->Create(this)) {
            map_ = web;
        } else {
            delete web;
        }
    }
    if (map_) {
        if (QWidget* window = map_->GetSafeHwnd())
            window->setObjectName(QStringLiteral("Map%1").arg(kMapWindowId));
        // The map library draws polygons only under map selection 1; the picker has one map
        // and always wants its polygon drawn.
        map_->SetMapSelect(1);
        QPointer<CRuleMapPointDlg> self(this);
        map_->AddMapInitedEvent([self] {
            if (self)
                self->OnMapInited();
        });
        // Answers the page gives (ToMap) are read on the next turn of the event loop, outside
        // the page's call into the control.
        map_->AddGraphicClickEvent([self](const wchar_t* layer, const wchar_t* graphic) {
            std::wstring layerId = layer ? layer : L"";
            std::wstring graphicId = graphic ? graphic : L"";
            QTimer::singleShot(0, self, [self, layerId, graphicId] {
                if (self)
                    self->OnGraphicClicked(layerId, graphicId);
            });
        });
        map_->AddMouseDownEvent([self](int x, int y) {
            QTimer::singleShot(0, self, [self, x, y] {
                if (self)
                    self->OnMouseDown(x, y);
            });
        });
        map_->AddGraphicRClickEvent([](const wchar_t*, const wchar_t*) {});
        map_->AddMapPanEvent([] {});
        map_->AddMapZoomEvent([](int) {});
        map_->AddMouseUpEvent([](int, int) {});
        map_->AddMouseMoveEvent([](int, int) {});
        map_->AddMapRClickedEvent([](int, int) {});
        map_->SetMapSource(settings_.pageAddress.c_str());
    }
    SetMode(ModeMapTool);
}

CRuleMapPointDlg::~CRuleMapPointDlg()
{
    IMapCtrl* map = map_;
    map_ = nullptr;
    delete map;
}

QAction* CRuleMapPointDlg::CommandAction(int id) const
{
    for (QAction* action : toolbar_->actions())
        if (!action->isSeparator() && action->data().toInt() == id)
            return action;
    return nullptr;
}

void CRuleMapPointDlg::RunCommand(int id)
{
    switch (id) {
    case kAddCommand:
        SetMode(ModeAdd);
        break;
    case kMoveCommand:
        SetMode(ModeMove);
        break;
    case kDeleteCommand:
        SetMode(ModeDelete);
        break;
    case kMapToolCommand:
        SetMode(ModeMapTool);
        break;
    case kClearCommand:
        ClearPoints();
        UpdateButtons();
        break;
    case IDOK:
        accept();
        break;
    case IDCANCEL:
        reject();
        break;
    default:
        break;
    }
}

void CRuleMapPointDlg::SetMode(Mode mode)
{
    mode_ = mode;
    if (map_)
        map_->EnablePan(mode == ModeMapTool ? 1 : 0);
    UpdateButtons();
}

void CRuleMapPointDlg::UpdateButtons()
{
    const std::pair<int, Mode> checked[] = {
        {kAddCommand, ModeAdd}, {kMoveCommand, ModeMove}, {kDeleteCommand, ModeDelete}, {kMapToolCommand, ModeMapTool}};
    for (const auto& [id, mode] : checked)
        if (QAction* action = CommandAction(id))
            action->setChecked(mode_ == mode);
    if (QAction* clear = CommandAction(kClearCommand))
        clear->setChecked(false);
}

void CRuleMapPointDlg::ClearPoints()
{
    if (ShowMessageId(MB_YESNO | MB_ICONQUESTION, 134) != IDYES)
        return;
    points.clear();
    Draw();
}

// --- Layout ---

void CRuleMapPointDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // Without a window manager a maximised state is only a wish: take the screen's work area too.
    if (QScreen* where = screen())
        setGeometry(where->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    LayOut();
}

void CRuleMapPointDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayOut();
}

void CRuleMapPointDlg::LayOut()
{
    const int barHeight = toolbar_->sizeHint().height();
    toolbar_->setGeometry(0, 0, width(), barHeight);
    if (map_ && map_->GetSafeHwnd())
        map_->MoveWindow(QRect(0, barHeight, width(), std::max(0, height() - barHeight)), 1);
}

// --- Map ---

void CRuleMapPointDlg::OnMapInited()
{
    if (!map_)
        return;
    for (const char* id : {"RULE_GRAPHIC", "RULE_LAYER"}) {
        NuvarLayer layer;
        layer.SetID(id);
        map_->AddLayer(layer, -1);
    }
    Draw();
    FitView();
}

void CRuleMapPointDlg::FitView()
{
    if (points.size() >= 2) {
        std::vector<std::wstring> ids;
        for (std::size_t i = 0; i < points.size(); ++i)
            ids.push_back(std::to_wstring(i));
        map_->SetExtent(kPointLayer, ids);
    } else if (points.size() == 1) {
        map_->SetCenter(points[0].x, points[0].y);
        map_->SetZoom(kOneViewZoom);
    } else if (settings_.hasView) {
        map_->SetCenter(settings_.centerX, settings_.centerY);
        map_->SetZoom(settings_.zoom);
    }
}

void CRuleMapPointDlg::Draw()
{
    if (!map_)
        return;
    map_->ClearOnLayer(kPointLayer);
    const std::string selection = selection_;
    if (kind_ == kLineRuleType || kind_ == kRegionRuleType) {
        std::vector<MapPoint> path;
        for (const GeoPoint& point : points)
            path.emplace_back(point.x, point.y);
        if (kind_ == kLineRuleType) {
            NuvarLine line;
            line.SetID(kGraphicId);
            line.SetHasLabel(false);
            line.GetLineSymbol().color = 255; // RGB(0, 0, 255) as the page takes it
            line.GetLineSymbol().SetSize(5);
            line.GetPath() = path;
            map_->SetLine(kGraphicLayer, line);
        } else {
            NuvarRegion region;
            region.SetID(kGraphicId);
            region.SetHasLabel(false);
            region.GetRegionSymbol().color = 6579455; // RGB(100, 100, 255) as the page takes it
            region.GetRegionSymbol().SetAlpha(0.3);
            region.GetPath() = path;
            map_->SetRegion(kGraphicLayer, region);
        }
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string id = std::to_string(i);
        NuvarMarker marker;
        marker.SetID(id.c_str());
        marker.SetX(points[i].x);
        marker.SetY(points[i].y);
        marker.SetHasLabel(false);
        if (kind_ == kPointRuleType) {
            marker.SetSymbolType(SymbolImage);
            const std::string image = settings_.mapFolder + (id == selection ? "Flag2.gif" : "Flag.gif");
            marker.GetImageSymbol().SetUrl(image.c_str());
        } else {
            marker.SetSymbolType(SymbolText);
            marker.GetTextSymbol().SetSize(8);
            marker.GetTextSymbol().SetColor(id == selection ? WindowsRgb(0, 255, 0) : WindowsRgb(255, 100, 100));
        }
        map_->SetPoint(kPointLayer, marker);
    }
}

int CRuleMapPointDlg::IndexOf(const std::string& graphicId) const
{
    int index = -1;
    const char* end = graphicId.data() + graphicId.size();
    const auto read = std::from_chars(graphicId.data(), end, index);
    if (graphicId.empty() || read.ec != std::errc() || read.ptr != end || index < 0 ||
        static_cast<std::size_t>(index) >= points.size())
        return -1;
    return index;
}

void CRuleMapPointDlg::OnMouseDown(int x, int y)
{
    if (!map_ || (mode_ != ModeAdd && mode_ != ModeMove))
        return;
    if (mode_ == ModeMove && IndexOf(selection_) < 0)
        return;
    MapPoint where;
    if (map_->ToMap(QPoint(x, y), &where) != 1)
        return;
    if (mode_ == ModeAdd) {
        points.push_back(GeoPoint{where.x, where.y});
    } else {
        points[static_cast<std::size_t>(IndexOf(selection_))] = GeoPoint{where.x, where.y};
        selection_.clear();
    }
    Draw();
}

void CRuleMapPointDlg::OnGraphicClicked(const std::wstring& layerId, const std::wstring& graphicId)
{
    if (layerId == kGraphicLayer)
        return;
    const std::string id = Narrow(graphicId);
    if (mode_ == ModeMove) {
        selection_ = id;
        Draw();
    } else if (mode_ == ModeDelete) {
        selection_.clear();
        const int index = IndexOf(id);
        if (index >= 0)
            points.erase(points.begin() + index);
        Draw();
    }
}
