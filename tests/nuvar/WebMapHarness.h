#pragma once
// Helpers for tests that drive CWebMapCtrl over a real page.

#include <QJsonValue>
#include <QString>
#include <QVariant>

#include <functional>
#include <string>

class QWebEngineView;
class CWebMapCtrl;

namespace nuvartest {

// Lets queued work (the control's batched drawing calls) go out, then runs `script` in the page
// and returns its value; an invalid value after the time-out.
QVariant RunJs(QWebEngineView* view, const QString& script, int timeoutMs = 10000);
// RunJs of a script whose value is JSON.stringify'd in the page, parsed back.
QJsonValue RunJsJson(QWebEngineView* view, const QString& expression, int timeoutMs = 10000);

// Spins the event loop until `done` holds or the time is up.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 15000);

// The browser view inside the control's window.
QWebEngineView* ViewOf(CWebMapCtrl& ctrl);

// file:// address of a test page, with an optional query.
std::wstring TestPage(const char* name, const char* query = nullptr);
// Address of the map page copied next to the program by the build.
std::wstring MapPage(const char* query = nullptr);

// Creates the control's window, opens `page` and waits for the page to report its load.
bool OpenAndWait(CWebMapCtrl& ctrl, const std::wstring& page, int timeoutMs = 20000);

} // namespace nuvartest
