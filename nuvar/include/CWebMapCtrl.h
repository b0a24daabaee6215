#pragma once

#include <functional>
#include <memory>
#include <string>

#include "IMapCtrl.h"
#include "NuvarExport.h"

class QWidget;

// The map control: a child window that shows a map web page in an embedded browser, turns every
// IMapCtrl operation into a call of one of the page's script functions, and hands the page's
// calls of its `window.external` methods to the listeners.
//
// Arguments reach the page as JSON literals, never as script text. The page's calls are taken
// only from a page of the origin given to SetMapSource (an address naming its scheme's default
// port is the same origin as one naming none). Operations that read an answer wait for it on the
// user-interface thread, for a bounded time; while one waits, another one that needs an answer
// fails at once.
//
// The page's events reach the listeners just after the page's call has returned, in the order
// the page made them, one listener at a time: never inside another listener, nor while an
// operation waits for its answer (they are delivered after it). A listener may therefore ask the
// page (GetZoom, ToMap, …) and has the answer at once. Of a run of mouse moves that arrive while a
// listener runs, only the last is delivered.
//
// Operations that read no answer (the drawing calls) are queued for the page in order and sent
// in batches; their result says that the call could be sent (a page that reported its load, with
// a function of that name). A page function that then throws is reported afterwards: counted, and
// handed to the call-failed listener in order with the events.
class NUVAR_EXPORT CWebMapCtrl : public IMapCtrl {
public:
    // `parent` is the window that Create uses when it is given none.
    explicit CWebMapCtrl(QWidget* parent = nullptr);
    ~CWebMapCtrl() override;
    CWebMapCtrl(const CWebMapCtrl&) = delete;
    CWebMapCtrl& operator=(const CWebMapCtrl&) = delete;

    // Creates the window with its browser as a child of `parent` (or of the constructor's parent),
    // shows it and the "loading" placeholder. False when it already exists or cannot be created.
    bool Create(QWidget* parent = nullptr);

    int SetMapSource(const wchar_t* url) override;
    int AddLayer(const NuvarLayer& layer, int index) override;
    int DelLayer(const wchar_t* layerId) override;
    int VisibleLayer(const wchar_t* layerId, int visible) override;
    int IsLayerVisible(const wchar_t* layerId) override;
    int EnableCluster(const wchar_t* layerId, const NuvarCluster& cluster) override;
    int DisableCluster(const wchar_t* layerId) override;
    int IsClusterEnabled(const wchar_t* layerId) override;
    int SetCenter(double x, double y) override;
    int GetCenter(double* x, double* y) override;
    int SetZoom(int level) override;
    int GetZoom() override;
    int SetExtent(const wchar_t* layerId, const std::vector<std::wstring>& graphicIds) override;
    int GetScreen(MapRect* screen) override;
    int SetPoint(const wchar_t* layerId, const NuvarMarker& marker) override;
    int SetLine(const wchar_t* layerId, const NuvarLine& line) override;
    int SetRegion(const wchar_t* layerId, const NuvarRegion& region) override;
    void SetRegionABC() override;
    void MouseClick() override;
    int DelFeature(const wchar_t* layerId, const wchar_t* graphicId) override;
    int ClearOnLayer(const wchar_t* layerId) override;
    int EnablePan(int enable) override;
    int ToScreen(const MapPoint& point, QPoint* screen) override;
    int ToMap(const QPoint& screen, MapPoint* point) override;
    void SetMapSelect(int value) override;
    void MoveWindow(const QRect& rect, int repaint) override;
    QWidget* GetSafeHwnd() override;

    // Drawing calls whose page function threw (or was gone when the batch ran): the listener
    // gets the function's name, on the user-interface thread; an empty callable removes it.
    using CallFailedEvent = std::function<void(const wchar_t* function)>;
    void AddCallFailedEvent(CallFailedEvent listener);
    // How many drawing calls failed in the page since the control was made, and the last one's
    // function (empty before the first).
    int FailedCallCount() const;
    std::wstring LastFailedCall() const;

    class Impl;

private:
    friend class Impl;
    std::unique_ptr<Impl> m_impl;
    int m_mapSelect = 0;
};
