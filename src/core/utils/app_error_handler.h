#pragma once

#include "core/utils/app_error_report.h"
#include "core/utils/app_error_suppression.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QQmlError>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

namespace quorvalin {

// The one place where unexpected failures reach the user. It takes three kinds of report:
// errors of the QML engine (attachEngine), failures of fire-and-forget work
// (DetachedTask::start, which calls reportUncaught) and views that failed to load
// (AppGuardedLoader, which calls reportFailedView). Expected failures are filtered out
// (AppErrorSuppression); the rest are shown one at a time in the error dialog, after the frame,
// on the root navigator. While a dialog is open further failures only go to the debug log.
class AppErrorHandler : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDialogOpen READ isDialogOpen NOTIFY isDialogOpenChanged)

public:
    using SessionReader = std::function<AppErrorSuppression::SessionState()>;

    static AppErrorHandler &instance();
    static AppErrorHandler *create(QQmlEngine *, QJSEngine *);
    // Called once by the start-up sequence, before the cloud starts; also takes the failures of
    // the post-sign-in work.
    static void install();

    // Takes over the engine's warning output: every warning still reaches the message log, as
    // the engine would write it, before the handler decides about the dialog.
    void attachEngine(QQmlEngine *engine);

    // The session flags the rules read; empty: the process-wide cloud flag, sign-in and session
    // controller.
    void setSessionReaderForTests(SessionReader reader);
    AppErrorSuppression::SessionState sessionState() const;

    // The failure's text, then two line breaks and its stack trace when one is known.
    static QString format(const AppErrorReport &report);

    // Opens the error dialog, or writes the message to the debug log when a dialog is open or
    // no navigator is shown; completes when the dialog it opened has closed.
    QCoro::Task<void> present(AppErrorReport report);
    // Presents once the navigator's window has drawn its next frame (at the next turn of the
    // event loop when no window shows the navigator).
    void presentAfterFrame(AppErrorReport report);

    // A failure that escaped fire-and-forget work.
    void reportUncaught(std::exception_ptr failure);
    // Warnings and errors of the QML engine.
    void reportEngineWarnings(const QList<QQmlError> &warnings);
    // A view whose component could not be made; its place shows AppErrorFallbackWidget.
    Q_INVOKABLE void reportFailedView(const QString &errorText);

    // Texts of the dialog and the fallback view in the current language ("error_dialog_*").
    Q_INVOKABLE QString text(const QString &key) const;
    Q_INVOKABLE QString upperText(const QString &key) const;
    // A title upper-cased in the current language (Turkish İ).
    Q_INVOKABLE QString upperCase(const QString &text) const;
    Q_INVOKABLE void copyToClipboard(const QString &text) const;

    bool isDialogOpen() const { return m_dialogOpen; }

Q_SIGNALS:
    void isDialogOpenChanged();

private:
    AppErrorHandler() = default;

    bool shouldSuppress(const AppErrorReport &report) const;
    void setDialogOpen(bool open);

    bool m_dialogOpen = false;
    SessionReader m_sessionReader;
};

} // namespace quorvalin
