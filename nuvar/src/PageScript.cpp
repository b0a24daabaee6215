#include "PageScript.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace nuvar {
namespace {

QString NumberLiteral(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    return QString::number(value, 'g', 17);
}

QString ArgsLiteral(const std::vector<PageArg>& args)
{
    QString out = QStringLiteral("[");
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        const PageArg& a = args[i];
        switch (a.kind) {
        case PageArg::Text: out += JsStringLiteral(a.text); break;
        case PageArg::I4: out += QString::number(a.i4); break;
        case PageArg::R8: out += NumberLiteral(a.r8); break;
        }
    }
    out += QLatin1Char(']');
    return out;
}

} // namespace

QString JsStringLiteral(const QString& text)
{
    static const char kHex[] = "0123456789abcdef";
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default:
            // Control characters, the two line separators that end a script line, and lone
            // surrogate halves are written as escapes.
            if (u < 0x20 || u == 0x2028 || u == 0x2029 || u == 0x7F || (u >= 0xD800 && u <= 0xDFFF)) {
                out += QLatin1String("\\u");
                out += QLatin1Char(kHex[(u >> 12) & 0xF]);
                out += QLatin1Char(kHex[(u >> 8) & 0xF]);
                out += QLatin1Char(kHex[(u >> 4) & 0xF]);
                out += QLatin1Char(kHex[u & 0xF]);
            } else {
                out += c;
            }
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString CallStatement(const QString& function, const std::vector<PageArg>& args)
{
    return QStringLiteral("c(") + JsStringLiteral(function) + QLatin1Char(',') + ArgsLiteral(args) +
           QStringLiteral(");\n");
}

QString BatchScript(const QString& statements)
{
    return QStringLiteral("(function(){var w=window,x=[];function c(n,a){try{var f=w[n];"
                          "if(typeof f==='function')f.apply(w,a);else x.push(n);}catch(e){x.push(n);}}\n") +
           statements + QStringLiteral("return JSON.stringify(x);})();");
}

std::vector<QString> ReadFailedCalls(const QVariant& result)
{
    std::vector<QString> failed;
    if (result.typeId() != QMetaType::QString)
        return failed;
    const QJsonDocument doc = QJsonDocument::fromJson(result.toString().toUtf8());
    if (!doc.isArray())
        return failed;
    for (const QJsonValue& v : doc.array())
        if (v.isString())
            failed.push_back(v.toString());
    return failed;
}

QString AnswerScript(const QString& function, const std::vector<PageArg>& args)
{
    return QStringLiteral("(function(n,a){var w=window,f=w[n],r;"
                          "if(typeof f!=='function')return '{\"k\":\"missing\"}';"
                          "try{r=f.apply(w,a);}catch(e){return '{\"k\":\"thrown\"}';}"
                          "var t=typeof r,d;"
                          "if(t==='string')d={k:'text',v:r};"
                          "else if(t==='boolean')d={k:'bool',v:r};"
                          "else if(t==='number'){"
                          "if(Number.isInteger(r)&&r>=-2147483648&&r<=2147483647)d={k:'i4',v:r};"
                          "else d={k:'r8',v:isFinite(r)?r:0};}"
                          "else if(r===undefined||r===null)d={k:'empty'};"
                          "else d={k:'other'};"
                          "return JSON.stringify(d);})(") +
           JsStringLiteral(function) + QLatin1Char(',') + ArgsLiteral(args) + QStringLiteral(");");
}

PageAnswer ReadAnswer(const QVariant& result)
{
    PageAnswer answer;
    if (result.typeId() != QMetaType::QString)
        return answer;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(result.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return answer;
    const QJsonObject o = doc.object();
    const QString kind = o.value(QLatin1String("k")).toString();
    const QJsonValue v = o.value(QLatin1String("v"));
    if (kind == QLatin1String("missing")) {
        answer.kind = PageAnswer::Missing;
    } else if (kind == QLatin1String("thrown")) {
        answer.kind = PageAnswer::Thrown;
    } else if (kind == QLatin1String("empty")) {
        answer.kind = PageAnswer::Empty;
    } else if (kind == QLatin1String("text")) {
        answer.kind = PageAnswer::Text;
        answer.text = v.toString();
    } else if (kind == QLatin1String("bool")) {
        answer.kind = PageAnswer::Bool;
        answer.boolean = v.toBool();
    } else if (kind == QLatin1String("i4")) {
        answer.kind = PageAnswer::I4;
        answer.i4 = static_cast<int>(v.toDouble());
    } else if (kind == QLatin1String("r8")) {
        answer.kind = PageAnswer::R8;
        answer.r8 = v.toDouble();
    } else if (kind == QLatin1String("other")) {
        answer.kind = PageAnswer::Other;
    }
    return answer;
}

const std::vector<QString>& PageFunctionNames()
{
    static const std::vector<QString> names = {
        QStringLiteral("appendLayer"), QStringLiteral("deleteLayer"), QStringLiteral("visibleLayer"),
        QStringLiteral("IsLayerVisible"), QStringLiteral("enableCluster"), QStringLiteral("disableCluster"),
        QStringLiteral("isClusterEnabled"), QStringLiteral("setCenter"), QStringLiteral("getCenter"),
        QStringLiteral("setZoom"), QStringLiteral("getZoom"), QStringLiteral("setExtent"),
        QStringLiteral("getScreen"), QStringLiteral("setPoint"), QStringLiteral("setLine"),
        QStringLiteral("setRegion"), QStringLiteral("mouseClick"), QStringLiteral("delGraphic"),
        QStringLiteral("clearFeatures"), QStringLiteral("enablePan"), QStringLiteral("toScreen"),
        QStringLiteral("toMap")};
    return names;
}

} // namespace nuvar
