// The device-command page in a real browser against pages on loopback: the configured page gets
// the target's three texts exactly as they are, whatever characters they hold; a page elsewhere
// (one the configured address redirected to, with that address in its own) gets nothing.

#include "ui/devcmd/CDevCmdDlg.h"

#include "nuvar/WebMapHarness.h"
#include "util/TextHelpers.h"

#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace nuvartest;

namespace {

const char kPage[] =
    "<!DOCTYPE html><html><head><meta charset='utf-8'><title>cmd</title><script>"
    "var calls = [];"
    "function setCallParams(a, b, c) { calls.push([a, b, c, arguments.length]); }"
    "function getResult() { return 'calls:' + calls.length; }"
    "</script></head><body>device commands</body></html>";

// Answers every GET with the page, except the paths of `redirects`, which send the browser on.
class LoopbackPages : public QObject {
public:
    LoopbackPages()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    const QByteArray path = request.split(' ').value(1);
                    requested << path;
                    QByteArray reply;
                    if (redirects.contains(path)) {
                        reply = "HTTP/1.1 302 Found\r\nLocation: " + redirects.value(path) +
                                "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                    } else {
                        const QByteArray body(kPage);
                        reply = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                                QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
                    }
                    socket->write(reply);
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString Url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path); }

    QTcpServer server;
    QMap<QByteArray, QByteArray> redirects;
    QList<QByteArray> requested;
};

QJsonValue Calls(CDevCmdDlg& dialog)
{
    return RunJsJson(dialog.View(), QStringLiteral("calls"));
}

bool Loaded(CDevCmdDlg& dialog)
{
    const bool loaded = WaitUntil([&] { return dialog.View()->title() == QStringLiteral("cmd"); }, 20000);
    WaitUntil([] { return false; }, 300); // the load's end reaches the dialog
    return loaded;
}

TEST(DevCmdPage, TheConfiguredPageGetsTheThreeTextsAsTheyAre)
{
    LoopbackPages pages;
    // Quotes, a backslash, a closing script tag, a line break and Chinese: none of it is script.
    const std::string device = "DEV-1'\");alert(1);//\\";
    const std::string sim = Utf8ToAnsi("13800000001</script>\n短信");
    CDevCmdDlg dialog("target-1", device, sim, "0", pages.Url("/qtn/webui/pelgrin.htm").toStdString(),
                      Utf8ToAnsi("京A12345"));
    dialog.show();
    ASSERT_TRUE(Loaded(dialog));
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("京A12345"));
    EXPECT_EQ(dialog.CallsMade(), 1);
    const QJsonArray calls = Calls(dialog).toArray();
    ASSERT_EQ(calls.size(), 1);
    const QJsonArray args = calls[0].toArray();
    EXPECT_EQ(args[0].toString(), QString::fromStdString(device));
    EXPECT_EQ(args[1].toString(), QString::fromUtf8("13800000001</script>\n短信"));
    EXPECT_EQ(args[2].toString(), QStringLiteral("0"));
    EXPECT_EQ(args[3].toInt(), 3);

    QVariant result;
    bool answered = false;
    dialog.GetResult([&](const QVariant& value) {
        result = value;
        answered = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return answered; }));
    EXPECT_EQ(result.toString(), QStringLiteral("calls:1"));
}

TEST(DevCmdPage, APageAtAnotherOriginGetsNothingEvenWithTheConfiguredAddressInItsOwn)
{
    LoopbackPages configured;
    LoopbackPages elsewhere;
    const QString address = configured.Url("/qtn/webui/pelgrin.htm");
    configured.redirects.insert("/qtn/webui/pelgrin.htm",
                                elsewhere.Url("/steal.htm?from=" + address).toUtf8());
    CDevCmdDlg dialog("target-1", "DEV-1", "13800000001", "0", address.toStdString(), "t");
    dialog.show();
    ASSERT_TRUE(Loaded(dialog));
    ASSERT_FALSE(elsewhere.requested.isEmpty());
    EXPECT_TRUE(elsewhere.requested.front().startsWith("/steal.htm")); // the browser went there
    EXPECT_TRUE(dialog.View()->url().toString().contains(address)); // what a substring test would take
    EXPECT_EQ(dialog.CallsMade(), 0);
    EXPECT_EQ(Calls(dialog).toArray().size(), 0);
}

TEST(DevCmdPage, WithoutAnAddressNothingIsOpenedOrCalled)
{
    CDevCmdDlg dialog("target-1", "DEV-1", "13800000001", "0", "", "t");
    dialog.show();
    WaitUntil([] { return false; }, 500);
    EXPECT_EQ(dialog.CallsMade(), 0);
    EXPECT_TRUE(dialog.View()->url().isEmpty() || dialog.View()->url() == QUrl(QStringLiteral("about:blank")));
}

TEST(DevCmdPage, OnlyTheSameSchemeHostPortAndPathAreTheConfiguredPage)
{
    const QUrl configured(QStringLiteral("http://127.0.0.1:8080/qtn/webui/pelgrin.htm"));
    struct Case {
        const char* loaded;
        bool same;
    } cases[] = {
        {"http://127.0.0.1:8080/qtn/webui/pelgrin.htm", true},
        {"http://127.0.0.1:8080/qtn/webui/pelgrin.htm?step=2#top", true}, // the page's own query and anchor
        {"HTTP://127.0.0.1:8080/qtn/webui/pelgrin.htm", true},
        {"http://127.0.0.1:8081/qtn/webui/pelgrin.htm", false},
        {"https://127.0.0.1:8080/qtn/webui/pelgrin.htm", false},
        {"http://127.0.0.2:8080/qtn/webui/pelgrin.htm", false},
        {"http://127.0.0.1:8080/qtn/webui/Pelgrin.htm", false},
        {"http://127.0.0.1:8080/qtn/webui/pelgrin.htm/x", false},
        {"http://evil.example/?u=http://127.0.0.1:8080/qtn/webui/pelgrin.htm", false},
        {"http://127.0.0.1:8080.evil.example/qtn/webui/pelgrin.htm", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDevCmdDlg::IsConfiguredPage(configured, QUrl(QString::fromLatin1(c.loaded))), c.same) << c.loaded;
    EXPECT_TRUE(CDevCmdDlg::IsConfiguredPage(QUrl("http://host/a.htm"), QUrl("http://host:80/a.htm")));
    EXPECT_FALSE(CDevCmdDlg::IsConfiguredPage(QUrl(), QUrl("http://host/a.htm")));
    EXPECT_FALSE(CDevCmdDlg::IsConfiguredPage(QUrl("javascript:alert(1)"), QUrl("javascript:alert(1)")));
}

} // namespace
