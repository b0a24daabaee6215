#include "monitor/PanePayload.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>

QByteArray MakeSwapPayload(int sourceIndex)
{
    // Members in key order, as a compact writer leaves them.
    return "{\"cmd\":\"swap\",\"params\":{\"wnd\":" + QByteArray::number(sourceIndex) + "}}\n";
}

bool ParseSwapPayload(const QByteArray& payload, int* sourceIndex)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject root = document.object();
    if (root.size() != 2 || root.value(QStringLiteral("cmd")) != QJsonValue(QStringLiteral("swap")))
        return false;
    const QJsonValue params = root.value(QStringLiteral("params"));
    if (!params.isObject() || params.toObject().size() != 1)
        return false;
    const QJsonValue wnd = params.toObject().value(QStringLiteral("wnd"));
    if (!wnd.isDouble())
        return false;
    const double value = wnd.toDouble();
    if (value != std::floor(value) || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    if (sourceIndex)
        *sourceIndex = static_cast<int>(value);
    return true;
}
