#include "CWebMapCtrl.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonValue>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>

#include <json/value.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>

#include "JsonText.h"
#include "MapPageBridge.h"
#include "NarrowText.h"
#include "PageOrigin.h"
#include "PageScript.h"

using namespace nuvar;

namespace {

// Long enough for a page busy with a large batch of drawing, short enough that a hung page
// does not freeze the program.
constexpr int kAnswerTimeoutMs = 10000;
// A batch of drawing calls is sent once it grows past this many characters, or when the event
// loop next runs, or before any call that waits for an answer.
constexpr qsizetype kBatchLimit = 4 * 1024 * 1024;
// Not a page event: a drawing call that failed in the page, delivered in order with the events.
constexpr const char* kCallFailed = "nuvar:callFailed";

const QStringList& EventNames()
{
    static const QStringList names = {
        QStringLiteral("onNuvarLoaded"), QStringLiteral("onGraphicClicked"), QStringLiteral("onGraphicRClicked"),
        QStringLiteral("onPanEnd"), QStringLiteral("onZoomEnd"), QStringLiteral("onMapMouseDown"),
        QStringLiteral("onMapMouseUp"), QStringLiteral("onMapMouseMove"), QStringLiteral("onMapRClicked"),
        QStringLiteral("onMapDoubleClicked")};
    return names;
}

// The browser is silent: script errors and console output go nowhere.
class QuietPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}
};

// Enter and Esc must not close a dialog that holds the map, and F5 must not reload the page:
// these keys are taken away before the browser or any window above it sees them.
class KeyFilter : public QObject {
public:
    using QObject::QObject;

    void Watch(QObject* object)
    {
        object->installEventFilter(this);
        for (QObject* child : object->children())
            if (child->isWidgetType())
                Watch(child);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded: {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child && child->isWidgetType())
                Watch(child);
            break;
        }
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_F5) {
                event->accept();
                return true;
            }
            break;
        }
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }
};

QWebEngineProfile* SharedProfile()
{
    // Off the record: nothing of the map page is kept on disk between runs.
    static QPointer<QWebEngineProfile> profile;
    if (!profile)
        profile = new QWebEngineProfile(QCoreApplication::instance());
    return profile;
}

QString ReadResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString BridgeScriptSource()
{
    QString names = QStringLiteral("[");
    for (const QString& n : PageFunctionNames()) {
        if (names.size() > 1)
            names += QLatin1Char(',');
        names += JsStringLiteral(n);
    }
    names += QLatin1Char(']');
    QString bridge = ReadResource(QStringLiteral(":/nuvar/bridge.js"));
    bridge.replace(QStringLiteral("%FUNCTIONS%"), names);
    return ReadResource(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + QLatin1Char('\n') + bridge;
}

QUrl SourceToUrl(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QUrl asUrl(trimmed);
    // A one-letter scheme would be a drive letter, not an address.
    if (asUrl.isValid() && asUrl.scheme().size() > 1)
        return asUrl;
    const qsizetype q = trimmed.indexOf(QLatin1Char('?'));
    QUrl url = QUrl::fromLocalFile(QFileInfo(q < 0 ? trimmed : trimmed.left(q)).absoluteFilePath());
    if (q >= 0)
        url.setQuery(trimmed.mid(q + 1));
    return url;
}

QString ArgText(const QJsonArray& args, qsizetype i)
{
    if (i >= args.size())
        return QString();
    const QJsonValue v = args.at(i);
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

int ArgI4(const QJsonArray& args, qsizetype i)
{
    if (i >= args.size())
        return 0;
    const QJsonValue v = args.at(i);
    double d = 0;
    if (v.isDouble())
        d = v.toDouble();
    else if (v.isString())
        d = v.toString().toDouble();
    else if (v.isBool())
        return v.toBool() ? -1 : 0;
    if (!std::isfinite(d))
        return 0;
    if (d <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (d >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(d);
}

// A JSON answer of the page (a text holding an object), narrowed as the program's text is.
bool ReadJsonAnswer(const PageAnswer& answer, Json::Value* out)
{
    if (answer.kind != PageAnswer::Text)
        return false;
    Json::Value parsed;
    if (!ParseJson(QStringToNarrow(answer.text), &parsed) || !parsed.isObject())
        return false;
    *out = std::move(parsed);
    return true;
}

QString GraphicText(const NuvarJsonObject& graphic)
{
    std::string text;
    graphic.ToJson(text);
    return NarrowToQString(text);
}

} // namespace

class CWebMapCtrl::Impl {
public:
    struct PageEvent {
        QString method;
        QJsonArray args;
    };

    Impl(CWebMapCtrl& owner, QWidget* parent) : owner_(owner), parent_(parent) {}

    ~Impl()
    {
        *alive_ = false;
        if (waitLoop_)
            waitLoop_->quit();
        if (bridge_)
            bridge_->SetHandler(nullptr);
        if (window_) {
            if (dispatchDepth_ > 0 || waiting_) {
                // We are inside a call from the page or a wait for it: let the stack unwind first.
                window_->hide();
                window_->deleteLater();
            } else {
                delete window_.data();
            }
        }
    }

    bool Create(QWidget* parent)
    {
        if (window_)
            return false;
        if (!QCoreApplication::instance())
            return false;
        window_ = new QWidget(parent ? parent : parent_.data());
        window_->resize(560, 375);
        auto* layout = new QVBoxLayout(window_);
        layout->setContentsMargins(0, 0, 0, 0);
        view_ = new QWebEngineView(window_);
        page_ = new QuietPage(SharedProfile(), view_);
        page_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        page_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        page_->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);

        QWebEngineScript bridgeScript;
        bridgeScript.setName(QStringLiteral("nuvar-external"));
        bridgeScript.setSourceCode(BridgeScriptSource());
        bridgeScript.setInjectionPoint(QWebEngineScript::DocumentCreation);
        bridgeScript.setWorldId(QWebEngineScript::MainWorld);
        bridgeScript.setRunsOnSubFrames(false);
        page_->scripts().insert(bridgeScript);

        bridge_ = new MapPageBridge(window_);
        bridge_->SetHandler([this](const QString& method, const QJsonArray& args, const QStringList& functions) {
            OnPageEvent(method, args, functions);
        });
        channel_ = new QWebChannel(page_);
        channel_->registerObject(QStringLiteral("nuvarHost"), bridge_);
        page_->setWebChannel(channel_, QWebEngineScript::MainWorld);

        QObject::connect(page_, &QWebEnginePage::loadStarted, window_, [this] { Unload(); });
        QObject::connect(page_, &QWebEnginePage::renderProcessTerminated, window_, [this] {
            Unload();
            if (waitLoop_)
                waitLoop_->quit();
        });

        view_->setPage(page_);
        layout->addWidget(view_);
        auto* keys = new KeyFilter(window_);
        keys->Watch(window_);

        const QString placeholder = ReadResource(QStringLiteral(":/nuvar/placeholder.html"));
        const std::string gb2312 = QStringToNarrow(placeholder);
        page_->setContent(QByteArray(gb2312.data(), static_cast<qsizetype>(gb2312.size())),
                          QStringLiteral("text/html;charset=GB2312"));
        window_->show();
        owner_.m_mapSelect = 0;
        return true;
    }

    int SetMapSource(const wchar_t* url)
    {
        if (!page_)
            return 1;
        FlushBatch();
        Unload();
        source_ = SourceToUrl(WideToQString(url));
        page_->load(source_);
        return 1;
    }

    // A call whose answer is not wanted: queued in order with the other drawing calls.
    bool Send(const QString& function, const std::vector<PageArg>& args)
    {
        if (!page_ || !loaded_ || !functions_.contains(function))
            return false;
        batch_ += CallStatement(function, args);
        if (batch_.size() >= kBatchLimit)
            FlushBatch();
        else
            ScheduleFlush();
        return true;
    }

    // A call whose answer is wanted: sent after everything queued before it, then waited for.
    PageAnswer Ask(const QString& function, const std::vector<PageArg>& args)
    {
        if (!page_ || !loaded_ || waiting_)
            return PageAnswer();
        FlushBatch();

        struct Pending {
            bool done = false;
            QVariant result;
            QEventLoop* loop = nullptr;
        };
        auto pending = std::make_shared<Pending>();
        const std::shared_ptr<bool> alive = alive_;
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        pending->loop = &loop;
        page_->runJavaScript(AnswerScript(function, args), QWebEngineScript::MainWorld,
                             [pending](const QVariant& result) {
                                 pending->done = true;
                                 pending->result = result;
                                 if (pending->loop)
                                     pending->loop->quit();
                             });
        if (!pending->done) {
            waiting_ = true;
            waitLoop_ = &loop;
            timer.start(kAnswerTimeoutMs);
            // The browser runs its work when a posted timer event of its scheduler comes round.
            // Asked from inside the handling of posted events (a listener, a queued call), that
            // event may already wait behind us in the same pass, with no wake-up left to make the
            // nested loop send it: the answer would come only after the time-out. Sent here, the
            // browser's work runs, and every later piece of it posts (and wakes us) anew.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::Timer);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
            pending->loop = nullptr;
            if (!*alive)
                return PageAnswer(); // the control was destroyed while we waited
            waitLoop_ = nullptr;
            waiting_ = false;
            if (!held_.empty())
                ScheduleDelivery();
        }
        pending->loop = nullptr;
        return pending->done ? ReadAnswer(pending->result) : PageAnswer();
    }

    QWidget* Window() const { return window_.data(); }

    void SetCallFailedListener(CallFailedEvent listener) { callFailed_ = std::move(listener); }
    int FailedCallCount() const { return failedCalls_; }
    QString LastFailedCall() const { return lastFailedCall_; }

private:
    void Unload()
    {
        loaded_ = false;
        functions_.clear();
        batch_.clear();
        held_.clear(); // events of the page that goes
    }

    void ScheduleFlush()
    {
        if (flushScheduled_ || !window_)
            return;
        flushScheduled_ = true;
        const std::shared_ptr<bool> alive = alive_;
        QTimer::singleShot(0, window_, [this, alive] {
            if (!*alive)
                return;
            flushScheduled_ = false;
            FlushBatch();
        });
    }

    void FlushBatch()
    {
        if (batch_.isEmpty() || !page_)
            return;
        const std::shared_ptr<bool> alive = alive_;
        page_->runJavaScript(BatchScript(batch_), QWebEngineScript::MainWorld, [this, alive](const QVariant& result) {
            if (*alive)
                OnBatchDone(result);
        });
        batch_.clear();
    }

    // A drawing call returned before the page ran it: what failed in the page is known only now.
    void OnBatchDone(const QVariant& result)
    {
        for (const QString& function : ReadFailedCalls(result)) {
            ++failedCalls_;
            lastFailedCall_ = function;
            Hold({QString::fromLatin1(kCallFailed), QJsonArray{function}});
        }
        if (!held_.empty())
            ScheduleDelivery();
    }

    void OnPageEvent(const QString& method, const QJsonArray& args, const QStringList& functions)
    {
        if (!EventNames().contains(method) || !page_ || !SameOrigin(page_->url(), source_))
            return;
        if (method == QLatin1String("onNuvarLoaded")) {
            functions_.clear();
            for (const QString& f : functions)
                functions_.insert(f);
            loaded_ = true;
        }
        // The page's call is still running here, and until it returns the browser hears nothing
        // more from the page: a listener that asked the page a question now would wait out the
        // whole time-out. So every event is delivered after the call has returned, in order.
        Hold({method, args});
        ScheduleDelivery();
    }

    void Hold(PageEvent event)
    {
        // Only the latest of a run of mouse moves matters; a listener that asks the page about
        // each one must not fall behind the mouse.
        static const QString move = QStringLiteral("onMapMouseMove");
        if (event.method == move && !held_.empty() && held_.back().method == move)
            held_.back() = std::move(event);
        else
            held_.push_back(std::move(event));
    }

    void ScheduleDelivery()
    {
        if (deliveryScheduled_ || !window_)
            return;
        deliveryScheduled_ = true;
        const std::shared_ptr<bool> alive = alive_;
        QTimer::singleShot(0, window_, [this, alive] {
            if (!*alive)
                return;
            deliveryScheduled_ = false;
            DeliverHeld();
        });
    }

    // Listeners never run inside another operation's wait for its answer, nor inside another
    // listener (a nested event loop of one): the delivery that runs takes the later events.
    void DeliverHeld()
    {
        if (delivering_ || waiting_)
            return;
        delivering_ = true;
        while (!held_.empty() && !waiting_) {
            PageEvent event = std::move(held_.front());
            held_.pop_front();
            if (!Deliver(event))
                return; // the control is gone
        }
        delivering_ = false;
    }

    // False when a listener destroyed the control.
    bool Deliver(const PageEvent& e)
    {
        const std::shared_ptr<bool> alive = alive_;
        ++dispatchDepth_;
        CWebMapCtrl& o = owner_;
        const QString& m = e.method;
        if (m == QLatin1String("onNuvarLoaded")) {
            if (o.m_mapInited) o.m_mapInited();
        } else if (m == QLatin1String(kCallFailed)) {
            const std::wstring function = QStringToWide(ArgText(e.args, 0));
            if (callFailed_) callFailed_(function.c_str());
        } else if (m == QLatin1String("onGraphicClicked") || m == QLatin1String("onGraphicRClicked")) {
            const std::wstring layer = QStringToWide(ArgText(e.args, 0));
            const std::wstring graphic = QStringToWide(ArgText(e.args, 1));
            auto& listener = m == QLatin1String("onGraphicClicked") ? o.m_graphicClick : o.m_graphicRClick;
            if (listener) listener(layer.c_str(), graphic.c_str());
        } else if (m == QLatin1String("onPanEnd")) {
            if (o.m_mapPan) o.m_mapPan();
        } else if (m == QLatin1String("onZoomEnd")) {
            if (o.m_mapZoom) o.m_mapZoom(ArgI4(e.args, 0));
        } else {
            const int x = ArgI4(e.args, 0), y = ArgI4(e.args, 1);
            std::function<void(int, int)>* listener = nullptr;
            if (m == QLatin1String("onMapMouseDown")) listener = &o.m_mouseDown;
            else if (m == QLatin1String("onMapMouseUp")) listener = &o.m_mouseUp;
            else if (m == QLatin1String("onMapMouseMove")) listener = &o.m_mouseMove;
            else if (m == QLatin1String("onMapRClicked")) listener = &o.m_mapRClicked;
            else if (m == QLatin1String("onMapDoubleClicked")) listener = &o.m_mapDoubleClicked;
            if (listener && *listener) (*listener)(x, y);
        }
        if (!*alive)
            return false;
        --dispatchDepth_;
        return true;
    }

    CWebMapCtrl& owner_;
    QPointer<QWidget> parent_;
    QPointer<QWidget> window_;
    QPointer<QWebEngineView> view_;
    QPointer<QWebEnginePage> page_;
    QWebChannel* channel_ = nullptr;
    QPointer<MapPageBridge> bridge_;

    QUrl source_;
    bool loaded_ = false;
    QSet<QString> functions_;

    QString batch_;
    bool flushScheduled_ = false;

    bool waiting_ = false;
    QEventLoop* waitLoop_ = nullptr;
    std::deque<PageEvent> held_;
    bool deliveryScheduled_ = false;
    bool delivering_ = false;
    int dispatchDepth_ = 0;
    int failedCalls_ = 0;
    QString lastFailedCall_;
    CallFailedEvent callFailed_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

namespace {

PageArg Text(const wchar_t* wide) { return PageArg::OfText(WideToQString(wide)); }

} // namespace

CWebMapCtrl::CWebMapCtrl(QWidget* parent) : m_impl(std::make_unique<Impl>(*this, parent)) {}

CWebMapCtrl::~CWebMapCtrl() = default;

bool CWebMapCtrl::Create(QWidget* parent) { return m_impl->Create(parent); }

int CWebMapCtrl::SetMapSource(const wchar_t* url) { return m_impl->SetMapSource(url); }

int CWebMapCtrl::AddLayer(const NuvarLayer& layer, int index)
{
    return m_impl->Send(QStringLiteral("appendLayer"), {PageArg::OfText(GraphicText(layer)), PageArg::OfI4(index)});
}

int CWebMapCtrl::DelLayer(const wchar_t* layerId)
{
    return m_impl->Send(QStringLiteral("deleteLayer"), {Text(layerId)});
}

int CWebMapCtrl::VisibleLayer(const wchar_t* layerId, int visible)
{
    return m_impl->Send(QStringLiteral("visibleLayer"), {Text(layerId), PageArg::OfBool(visible != 0)});
}

int CWebMapCtrl::IsLayerVisible(const wchar_t* layerId)
{
    return m_impl->Send(QStringLiteral("IsLayerVisible"), {Text(layerId)});
}

int CWebMapCtrl::EnableCluster(const wchar_t* layerId, const NuvarCluster& cluster)
{
    return m_impl->Send(QStringLiteral("enableCluster"), {Text(layerId), PageArg::OfText(GraphicText(cluster))});
}

int CWebMapCtrl::DisableCluster(const wchar_t* layerId)
{
    return m_impl->Send(QStringLiteral("disableCluster"), {Text(layerId)});
}

int CWebMapCtrl::IsClusterEnabled(const wchar_t* layerId)
{
    const PageAnswer a = m_impl->Ask(QStringLiteral("isClusterEnabled"), {Text(layerId)});
    if (a.kind == PageAnswer::Bool)
        return a.boolean ? -1 : 0;
    if (a.kind == PageAnswer::I4)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(a.i4 & 0xFFFF));
    return 0;
}

int CWebMapCtrl::SetCenter(double x, double y)
{
    return m_impl->Send(QStringLiteral("setCenter"), {PageArg::OfR8(x), PageArg::OfR8(y)});
}

int CWebMapCtrl::GetCenter(double* x, double* y)
{
    Json::Value v;
    if (!ReadJsonAnswer(m_impl->Ask(QStringLiteral("getCenter"), {}), &v))
        return 0;
    if (x) *x = ReadDouble(Member(v, "x"));
    if (y) *y = ReadDouble(Member(v, "y"));
    return 1;
}

int CWebMapCtrl::SetZoom(int level)
{
    return m_impl->Send(QStringLiteral("setZoom"), {PageArg::OfI4(level)});
}

int CWebMapCtrl::GetZoom()
{
    const PageAnswer a = m_impl->Ask(QStringLiteral("getZoom"), {});
    return a.kind == PageAnswer::I4 ? a.i4 : -1;
}

int CWebMapCtrl::SetExtent(const wchar_t* layerId, const std::vector<std::wstring>& graphicIds)
{
    std::string ids = "null";
    if (!graphicIds.empty()) {
        Json::Value array(Json::arrayValue);
        for (const std::wstring& id : graphicIds)
            array.append(QStringToNarrow(QString::fromStdWString(id)));
        ids = WriteStyledJson(array);
    }
    return m_impl->Send(QStringLiteral("setExtent"), {Text(layerId), PageArg::OfText(NarrowToQString(ids))});
}

int CWebMapCtrl::GetScreen(MapRect* screen)
{
    Json::Value v;
    if (!ReadJsonAnswer(m_impl->Ask(QStringLiteral("getScreen"), {}), &v))
        return 0;
    if (screen) {
        screen->bottom = ReadDouble(Member(v, "bottom"));
        screen->left = ReadDouble(Member(v, "left"));
        screen->right = ReadDouble(Member(v, "right"));
        screen->top = ReadDouble(Member(v, "top"));
    }
    return 1;
}

int CWebMapCtrl::SetPoint(const wchar_t* layerId, const NuvarMarker& marker)
{
    return m_impl->Send(QStringLiteral("setPoint"), {Text(layerId), PageArg::OfText(GraphicText(marker))});
}

int CWebMapCtrl::SetLine(const wchar_t* layerId, const NuvarLine& line)
{
    return m_impl->Send(QStringLiteral("setLine"), {Text(layerId), PageArg::OfText(GraphicText(line))});
}

int CWebMapCtrl::SetRegion(const wchar_t* layerId, const NuvarRegion& region)
{
    if (m_mapSelect != 1)
        return 1;
    return m_impl->Send(QStringLiteral("setRegion"), {Text(layerId), PageArg::OfText(GraphicText(region))});
}

void CWebMapCtrl::SetRegionABC() { m_impl->Send(QStringLiteral("setRegion"), {}); }

void CWebMapCtrl::MouseClick() { m_impl->Send(QStringLiteral("mouseClick"), {}); }

int CWebMapCtrl::DelFeature(const wchar_t* layerId, const wchar_t* graphicId)
{
    return m_impl->Send(QStringLiteral("delGraphic"), {Text(layerId), Text(graphicId)});
}

int CWebMapCtrl::ClearOnLayer(const wchar_t* layerId)
{
    return m_impl->Send(QStringLiteral("clearFeatures"), {Text(layerId)});
}

int CWebMapCtrl::EnablePan(int enable)
{
    return m_impl->Send(QStringLiteral("enablePan"), {PageArg::OfBool(enable != 0)});
}

int CWebMapCtrl::ToScreen(const MapPoint& point, QPoint* screen)
{
    Json::Value v;
    if (!ReadJsonAnswer(m_impl->Ask(QStringLiteral("toScreen"), {PageArg::OfR8(point.x), PageArg::OfR8(point.y)}), &v))
        return 0;
    if (screen)
        *screen = QPoint(ReadInt(Member(v, "x")), ReadInt(Member(v, "y")));
    return 1;
}

int CWebMapCtrl::ToMap(const QPoint& screen, MapPoint* point)
{
    Json::Value v;
    if (!ReadJsonAnswer(m_impl->Ask(QStringLiteral("toMap"), {PageArg::OfI4(screen.x()), PageArg::OfI4(screen.y())}), &v))
        return 0;
    if (point) {
        point->x = ReadDouble(Member(v, "x"));
        point->y = ReadDouble(Member(v, "y"));
    }
    return 1;
}

void CWebMapCtrl::AddCallFailedEvent(CallFailedEvent listener) { m_impl->SetCallFailedListener(std::move(listener)); }

int CWebMapCtrl::FailedCallCount() const { return m_impl->FailedCallCount(); }

std::wstring CWebMapCtrl::LastFailedCall() const { return QStringToWide(m_impl->LastFailedCall()); }

void CWebMapCtrl::SetMapSelect(int value) { m_mapSelect = value; }

void CWebMapCtrl::MoveWindow(const QRect& rect, int repaint)
{
    QWidget* w = m_impl->Window();
    if (!w)
        return;
    w->setGeometry(rect.x(), rect.y(), rect.width(), rect.height());
    if (repaint)
        w->update();
}

QWidget* CWebMapCtrl::GetSafeHwnd() { return m_impl->Window(); }
