#pragma once
// The map point picker ("地图取点"): a maximised dialog with a tool bar and a map control of its
// own, on which the operator adds, moves and deletes the points of a point, line or region rule.
// The point rule's points show as flags, the line and region as the line or polygon through the
// points with a numbered dot per point.

#include "rules/GeoMath.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

class IMapCtrl;
class QAction;
class QToolBar;

// What the picker takes of the main window's map: its page, its view, and where the flag images
// are.
struct RuleMapSettings {
    std::wstring pageAddress; // empty: the source is not listed, the control opens nothing
    bool hasView = false;     // the centre and zoom below were read from the main map
    double centerX = 0;
    double centerY = 0;
    int zoom = 0;
    std::string mapFolder; // the program's Map folder, ending in a separator (narrow)
    // Makes the picker's map control under `parent`; unset: the web map control.
    std::function<IMapCtrl*(QWidget* parent)> makeMapCtrl;
};

class CRuleMapPointDlg : public QDialog {
    Q_OBJECT
public:
    enum Mode { ModeMapTool = 0, ModeAdd = 1, ModeMove = 2, ModeDelete = 3 };

    // `kind` is the rule type (2 region, 3 line, 4 point).
    CRuleMapPointDlg(std::uint32_t kind, RuleMapSettings settings, QWidget* parent = nullptr);
    ~CRuleMapPointDlg() override;

    // Written before the dialog is shown; read after OK.
    std::vector<GeoPoint> points;

    Mode CurrentMode() const { return mode_; }
    const std::string& Selection() const { return selection_; }
    IMapCtrl* MapCtrl() const { return map_; }
    QToolBar* Toolbar() const { return toolbar_; }
    // The tool bar's button of a command (131 to 135, 1, 2).
    QAction* CommandAction(int id) const;
    // Runs a tool bar command as its button does.
    void RunCommand(int id);

    // The map's events, as the listeners deliver them (public for the tests' fake control).
    void OnMapInited();
    void OnGraphicClicked(const std::wstring& layerId, const std::wstring& graphicId);
    void OnMouseDown(int x, int y);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetMode(Mode mode);
    void UpdateButtons();
    void Draw();
    void LayOut();
    void FitView();
    void ClearPoints();
    // The point list index that a graphic id names, -1 when none.
    int IndexOf(const std::string& graphicId) const;

    std::uint32_t kind_;
    RuleMapSettings settings_;
    Mode mode_ = ModeMapTool;
    std::string selection_;
    IMapCtrl* map_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    bool shownOnce_ = false;
};
