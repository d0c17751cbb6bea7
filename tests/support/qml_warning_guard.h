#pragma once

#include <QtGlobal>

#include <functional>

namespace quorvalin::test {

// True for messages that the QML engine writes about QML code: binding and type errors,
// console warnings, failed loads.
bool isQmlProblem(QtMsgType type, const QMessageLogContext &context, const QString &message);

// Installs a message handler that passes every message on to the previous handler and calls
// onProblem for each QML warning or error.
void installQmlWarningGuard(std::function<void(const QString &)> onProblem);

} // namespace quorvalin::test
