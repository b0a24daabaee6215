#pragma once
// The operator's web page for sending commands to a target's terminal, shown in a dialog. Once
// the page has loaded, the dialog hands it the target through the page's script function
// "setCallParams" with three texts: the device number, the SIM number and the target's command
// parameter. Only the configured page gets them: the loaded page's origin and path must equal
// those of the configured address (a page that merely embeds the address in its own, or one the
// configured page redirected to elsewhere, gets nothing). The texts reach the script as JSON
// literals, never as script text.

#include <QDialog>
#include <QJsonArray>
#include <QUrl>

#include <functional>
#include <string>

class QWebEngineView;

class CDevCmdDlg : public QDialog {
    Q_OBJECT
public:
    // Texts narrow (code page 936), as the target record holds them; `pageAddress` the DevCmdUrl
    // setting.
    CDevCmdDlg(std::string targetId, std::string first, std::string second, std::string third,
               std::string pageAddress, std::string title, QWidget* parent = nullptr);

    // Whether `loaded` is the configured page: same scheme, host, port and path.
    static bool IsConfiguredPage(const QUrl& configured, const QUrl& loaded);
    // The script that calls `function` with `arguments`, each a JSON value; nothing happens in a
    // page without the function.
    static QString CallScriptText(const QString& function, const QJsonArray& arguments);

    // Calls a script function of the loaded page; `done` (optional) receives its result.
    void CallScript(const QString& function, const QJsonArray& arguments,
                    std::function<void(const QVariant&)> done = {});
    // The page's "getResult", which nothing in the program needs yet.
    void GetResult(std::function<void(const QVariant&)> done);

    // A page finished loading: the parameters go to it when it is the configured page.
    void OnDocumentComplete(bool ok);

    QWebEngineView* View() const { return view_; }
    const std::string& TargetId() const { return targetId_; }
    // How many times the parameters were handed to a page.
    int CallsMade() const { return callsMade_; }

private:
    std::string targetId_;
    QJsonArray parameters_;
    QUrl page_;
    QWebEngineView* view_ = nullptr;
    int callsMade_ = 0;
};
