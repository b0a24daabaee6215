#pragma once

#include <QJsonArray>
#include <QObject>
#include <QStringList>

#include <functional>

namespace nuvar {

// The object the page's window.external talks to over the web channel. It only passes each
// call on; the control decides whether the page may be heard.
class MapPageBridge : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QString& method, const QJsonArray& args, const QStringList& functions)>;

    explicit MapPageBridge(QObject* parent = nullptr) : QObject(parent) {}
    void SetHandler(Handler handler) { handler_ = std::move(handler); }

    // `functions` lists the page functions that exist when the page reports its load.
    Q_INVOKABLE void pageEvent(const QString& method, const QJsonArray& args, const QStringList& functions)
    {
        // A copy: the handler may be replaced or cleared by what it calls.
        const Handler handler = handler_;
        if (handler)
            handler(method, args, functions);
    }

private:
    Handler handler_;
};

} // namespace nuvar
