#pragma once
// The script text that calls one of the map page's functions. The function's name and every
// argument are written as literals (strings escaped as JSON strings, numbers in the C locale), so
// no value given by the host can become script.

#include <QString>
#include <QVariant>

#include <vector>

namespace nuvar {

struct PageArg {
    enum Kind { Text, I4, R8 };
    Kind kind;
    QString text;
    int i4 = 0;
    double r8 = 0;

    static PageArg OfText(const QString& value) { return {Text, value, 0, 0}; }
    static PageArg OfI4(int value) { return {I4, QString(), value, 0}; }
    static PageArg OfR8(double value) { return {R8, QString(), 0, value}; }
    // Booleans travel as the integers -1 and 0.
    static PageArg OfBool(bool value) { return OfI4(value ? -1 : 0); }
};

// What a page function gave back, sorted into the kinds the control reads.
struct PageAnswer {
    enum Kind {
        Failed,  // no answer came, or it could not be read
        Missing, // the page has no function of that name
        Thrown,  // the function threw
        Empty,   // undefined or null
        Text,
        I4,      // an integral number within 32 bits
        R8,      // any other number
        Bool,
        Other,   // an object or array
    };
    Kind kind = Failed;
    QString text;
    int i4 = 0;
    double r8 = 0;
    bool boolean = false;
};

QString JsStringLiteral(const QString& text);

// One statement of a batch of calls whose answers are not wanted.
QString CallStatement(const QString& function, const std::vector<PageArg>& args);
// The batch: runs the statements in order; a missing function or one that throws does not stop
// the others. Its value (a JSON array text) names the functions that were missing or threw, in
// order, for ReadFailedCalls.
QString BatchScript(const QString& statements);
std::vector<QString> ReadFailedCalls(const QVariant& result);
// A single call that reports its answer as a small JSON text for ReadAnswer.
QString AnswerScript(const QString& function, const std::vector<PageArg>& args);
PageAnswer ReadAnswer(const QVariant& result);

// The functions the control calls, as the page must name them.
const std::vector<QString>& PageFunctionNames();

} // namespace nuvar
