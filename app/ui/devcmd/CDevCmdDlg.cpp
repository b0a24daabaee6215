#include "ui/devcmd/CDevCmdDlg.h"

#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"

#include <QJsonDocument>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

CDevCmdDlg::CDevCmdDlg(std::string targetId, std::string first, std::string second, std::string third,
                       std::string pageAddress, std::string title, QWidget* parent)
    : QDialog(parent), targetId_(std::move(targetId))
{
    setObjectName(QStringLiteral("CDevCmdDlg%1").arg(res::IDD_DEVICE_COMMAND));
    setWindowTitle(AnsiToQString(title));
    parameters_ = QJsonArray{AnsiToQString(first), AnsiToQString(second), AnsiToQString(third)};
    page_ = QUrl(AnsiToQString(pageAddress));
    resize(800, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new QWebEngineView(this);
    layout->addWidget(view_);
    connect(view_, &QWebEngineView::loadFinished, this, &CDevCmdDlg::OnDocumentComplete);
    // An empty or unreadable address opens nothing; the dialog stays empty.
    if (!pageAddress.empty() && page_.isValid())
        view_->setUrl(page_);
}

bool CDevCmdDlg::IsConfiguredPage(const QUrl& configured, const QUrl& loaded)
{
    if (!configured.isValid() || !loaded.isValid() || configured.isEmpty())
        return false;
    const QString scheme = configured.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("file"))
        return false;
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return scheme == loaded.scheme().toLower() && configured.host().toLower() == loaded.host().toLower() &&
           configured.port(defaultPort) == loaded.port(defaultPort) &&
           configured.path(QUrl::FullyEncoded) == loaded.path(QUrl::FullyEncoded);
}

QString CDevCmdDlg::CallScriptText(const QString& function, const QJsonArray& arguments)
{
    // The name and the values travel as JSON: the function is looked up by name and called with
    // the decoded values, whatever characters they hold.
    const QString name = QString::fromUtf8(QJsonDocument(QJsonArray{function}).toJson(QJsonDocument::Compact));
    const QString values = QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact));
    return QStringLiteral("(function(n,a){var f=window[n[0]];return typeof f==='function'?f.apply(window,a):undefined;})(") +
           name + QStringLiteral(",") + values + QStringLiteral(")");
}

void CDevCmdDlg::CallScript(const QString& function, const QJsonArray& arguments,
                            std::function<void(const QVariant&)> done)
{
    const QString script = CallScriptText(function, arguments);
    if (done)
        view_->page()->runJavaScript(script, [done](const QVariant& result) { done(result); });
    else
        view_->page()->runJavaScript(script);
}

void CDevCmdDlg::GetResult(std::function<void(const QVariant&)> done)
{
    CallScript(QStringLiteral("getResult"), QJsonArray{}, std::move(done));
}

void CDevCmdDlg::OnDocumentComplete(bool ok)
{
    if (!ok || !IsConfiguredPage(page_, view_->url()))
        return;
    ++callsMade_;
    CallScript(QStringLiteral("setCallParams"), parameters_);
}
