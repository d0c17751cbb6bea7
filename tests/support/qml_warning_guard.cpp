/*
 * Sorts QML trouble out of Qt's message stream: the installed handler forwards each message to the
 * one it replaced, then hands those isQmlProblem accepts to the callback, both kept in file-level
 * state.
 */
#include "support/qml_warning_guard.h"

#include <QString>

namespace quorvalin::test {

namespace {
QtMessageHandler previousHandler = nullptr;
std::function<void(const QString &)> problemCallback;

void guardHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (previousHandler)
        previousHandler(type, context, message);
    if (problemCallback && isQmlProblem(type, context, message))
        problemCallback(message);
}
} // namespace

bool isQmlProblem(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Severity is tested first, so console.log output from QML is not a problem despite its
    // category.
    if (type == QtDebugMsg || type == QtInfoMsg)
        return false;
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    if (category == QLatin1String("qml") || category == QLatin1String("js")
        || category.startsWith(QLatin1String("qt.qml")))
        return true;
    const QString file = QString::fromLatin1(context.file ? context.file : "");
    // The text is searched too, since a message may cite its QML source only there, as in
    // "Main.qml:12: ...".
    return file.endsWith(QLatin1String(".qml")) || message.contains(QLatin1String(".qml:"));
}

void installQmlWarningGuard(std::function<void(const QString &)> onProblem)
{
    problemCallback = std::move(onProblem);
    previousHandler = qInstallMessageHandler(guardHandler);
}

} // namespace quorvalin::test
