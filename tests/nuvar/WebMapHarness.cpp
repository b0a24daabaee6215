#include "WebMapHarness.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include <memory>

#include "CWebMapCtrl.h"

namespace nuvartest {

QVariant RunJs(QWebEngineView* view, const QString& script, int timeoutMs)
{
    QCoreApplication::processEvents();
    struct State {
        bool done = false;
        QVariant value;
        QEventLoop* loop = nullptr;
    };
    auto state = std::make_shared<State>();
    QEventLoop loop;
    state->loop = &loop;
    view->page()->runJavaScript(script, [state](const QVariant& v) {
        state->done = true;
        state->value = v;
        if (state->loop)
            state->loop->quit();
    });
    if (!state->done) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    state->loop = nullptr;
    return state->value;
}

QJsonValue RunJsJson(QWebEngineView* view, const QString& expression, int timeoutMs)
{
    const QVariant v = RunJs(view, QStringLiteral("JSON.stringify([") + expression + QStringLiteral("])"), timeoutMs);
    const QJsonDocument doc = QJsonDocument::fromJson(v.toString().toUtf8());
    return doc.isArray() ? doc.array().at(0) : QJsonValue(QJsonValue::Undefined);
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

QWebEngineView* ViewOf(CWebMapCtrl& ctrl)
{
    QWidget* w = ctrl.GetSafeHwnd();
    return w ? w->findChild<QWebEngineView*>() : nullptr;
}

std::wstring TestPage(const char* name, const char* query)
{
    QString path = QStringLiteral(NUVAR_TEST_PAGES "/") + QString::fromUtf8(name);
    if (query)
        path += QLatin1Char('?') + QString::fromUtf8(query);
    return path.toStdWString();
}

std::wstring MapPage(const char* query)
{
    QString path = QStringLiteral(NUVAR_MAP_PAGE);
    if (query)
        path += QLatin1Char('?') + QString::fromUtf8(query);
    return path.toStdWString();
}

bool OpenAndWait(CWebMapCtrl& ctrl, const std::wstring& page, int timeoutMs)
{
    if (!ctrl.GetSafeHwnd() && !ctrl.Create(nullptr))
        return false;
    bool loaded = false;
    ctrl.AddMapInitedEvent([&loaded] { loaded = true; });
    ctrl.SetMapSource(page.c_str());
    const bool ok = WaitUntil([&] { return loaded; }, timeoutMs);
    ctrl.AddMapInitedEvent(nullptr);
    return ok;
}

} // namespace nuvartest
