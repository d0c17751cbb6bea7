/*
 * Turns C++ exceptions, QML warnings and view load errors into AppErrorReport values, drops the
 * expected ones and brings the rest to the error dialog. The report functions filter first and
 * pass what is left to presentAfterFrame, which starts present as a detached task once a frame is
 * drawn. present filters again with the session state of that moment, then opens the dialog or
 * logs the message. The shared flag m_dialogOpen keeps it to one dialog at a time.
 */
#include "core/utils/app_error_handler.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/hooks/app_feature_hooks.h"
#include "core/hooks/auth_post_gate_steps.h"
#include "core/services/navigation_service.h"
#include "core/stores/app_settings.h"
#include "core/utils/app_error_dialog.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "core/utils/text_table.h"
#include "platform/errors/attempt.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QMessageLogger>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

namespace quorvalin {

namespace {

// What the engine itself writes for a warning, which the handler now writes in its place.
void appErrorHandlerLogEngineWarning(const QQmlError &warning)
{
    // QMessageLogger keeps only the pointer to the file name, so these bytes must live until the
    // last line is logged.
    const QByteArray file = warning.url().toString().toUtf8();
    QMessageLogger logger(file.constData(), warning.line(), nullptr);
    const QString text = warning.toString();
    switch (warning.messageType()) {
    case QtDebugMsg:
        logger.debug().noquote().nospace() << text;
        break;
    case QtInfoMsg:
        logger.info().noquote().nospace() << text;
        break;
    // Fatal messages are logged as critical, because QMessageLogger's fatal call would end the
    // process.
    case QtCriticalMsg:
    case QtFatalMsg:
        logger.critical().noquote().nospace() << text;
        break;
    case QtWarningMsg:
        logger.warning().noquote().nospace() << text;
        break;
    }
}

// The settings' language itself: a QML binding that reads AppSettings.locale runs before the
// shared translation language has followed the change.
QString appErrorHandlerLanguage()
{
    return AppSettings::instance().languageCode();
}

std::optional<const QHash<QString, QString> *> appErrorHandlerTexts()
{
    try {
        return TextTable::current().texts(appErrorHandlerLanguage());
    } catch (const std::exception &) {
        return std::nullopt; // no table to read: the texts stay empty, as translate() gives them
    }
}

// Receives what present throws. It only logs: sending a failed dialog back through reportUncaught
// could fail in the same way again and go round in a loop.
void appErrorHandlerLogDialogFailure(std::exception_ptr failure)
{
    const AppErrorReport report = AppErrorReport::fromException(std::move(failure));
    qDebug().noquote() << QStringLiteral("The error dialog could not be opened: ") + report.text();
}

} // namespace

AppErrorHandler &AppErrorHandler::instance()
{
    static AppErrorHandler handler;
    return handler;
}

AppErrorHandler *AppErrorHandler::create(QQmlEngine *, QJSEngine *)
{
    AppErrorHandler *handler = &instance();
    // The handler is a static object; without this the QML engine could take it for its own and
    // delete it.
    QQmlEngine::setObjectOwnership(handler, QQmlEngine::CppOwnership);
    return handler;
}

void AppErrorHandler::install()
{
    // The engine hook follows with the window's engine (attachEngine); fire-and-forget work
    // reports through DetachedTask, the post-sign-in work through its step.
    AppErrorHandler &handler = instance();
    // The captured reference stays valid because the handler is a function-local static that lives
    // until the program exits.
    AuthPostGateSteps::instance().handleUnhandledError = [&handler](std::exception_ptr failure) {
        handler.reportUncaught(std::move(failure));
    };
}

void AppErrorHandler::attachEngine(QQmlEngine *engine)
{
    // Without this the warnings that reportEngineWarnings logs would appear twice.
    engine->setOutputWarningsToStandardError(false);
    // The unique connection keeps a second call for the same engine from handling each warning
    // twice.
    connect(engine, &QQmlEngine::warnings, this, &AppErrorHandler::reportEngineWarnings, Qt::UniqueConnection);
}

void AppErrorHandler::setSessionReaderForTests(SessionReader reader)
{
    m_sessionReader = std::move(reader);
}

AppErrorSuppression::SessionState AppErrorHandler::sessionState() const
{
    if (m_sessionReader)
        return m_sessionReader();
    AppErrorSuppression::SessionState state;
    state.cloudAvailable = FirebaseBootstrap::isCloudAvailable();
    const AppFeatureHooks &hooks = AppFeatureHooks::instance();
    // A hook that is not set leaves its flag false. Until isSignedIn is set the user counts as
    // signed out, so a permission error is suppressed whenever the cloud is available.
    state.signedIn = hooks.isSignedIn && hooks.isSignedIn();
    state.sessionClosing = hooks.isSessionClosing && hooks.isSessionClosing();
    return state;
}

bool AppErrorHandler::shouldSuppress(const AppErrorReport &report) const
{
    // Only C++ failures have a type the session rules look at.
    const AppErrorSuppression::SessionState session = report.failure() ? sessionState() : AppErrorSuppression::SessionState{};
    return AppErrorSuppression::shouldSuppress(report, session);
}

QString AppErrorHandler::format(const AppErrorReport &report)
{
    if (!report.stackTrace())
        return report.text();
    return report.text() + QStringLiteral("\n\n") + *report.stackTrace();
}

QCoro::Task<void> AppErrorHandler::present(AppErrorReport report)
{
    // The build-phase test is needed here as well, because reportUncaught and reportFailedView do
    // not make it.
    if (shouldSuppress(report) || AppErrorSuppression::isBuildPhaseMarkNeedsBuild(report))
        co_return;
    const QString message = format(report);
    QQuickItem *navigator = NavigationService::instance().mountedNavigator();
    if (m_dialogOpen || !navigator) {
        // Not queued: it is not shown later either.
        qDebug().noquote() << message;
        co_return;
    }
    // Set before the wait begins, so that a report presented while the dialog is up takes the log
    // branch above.
    setDialogOpen(true);
    // attempt hands a failure back as a value, so the flag can be cleared before the rethrow. If
    // the wait itself threw, the flag would stay set and later reports would only reach the log.
    auto showing = attempt(AppErrorDialog::show(navigator, message));
    const Attempt<void> shown = co_await showing;
    setDialogOpen(false);
    if (shown.failure)
        std::rethrow_exception(shown.failure);
}

void AppErrorHandler::presentAfterFrame(AppErrorReport report)
{
    // The lambda holds its own copy of the report, since it runs after this function has returned.
    auto presentNow = [this, report] { DetachedTask::start(present(report), appErrorHandlerLogDialogFailure); };
    QQuickItem *navigator = NavigationService::instance().mountedNavigator();
    if (!navigator) {
        // present looks the navigator up again, so a navigator mounted by then still gets the
        // dialog; otherwise the message is logged.
        QTimer::singleShot(0, this, presentNow);
        return;
    }
    QQuickWindow *window = navigator->window();
    // frameSwapped can be emitted on the render thread, and the queued connection brings the call
    // to this object's thread. Single-shot ends the connection after one frame; without it the
    // same report would be presented after every frame.
    connect(window, &QQuickWindow::frameSwapped, this, presentNow,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    // An idle window draws no frame of its own accord.
    window->update();
}

void AppErrorHandler::reportUncaught(std::exception_ptr failure)
{
    AppErrorReport report = AppErrorReport::fromException(std::move(failure));
    if (shouldSuppress(report))
        return;
    presentAfterFrame(std::move(report));
}

void AppErrorHandler::reportEngineWarnings(const QList<QQmlError> &warnings)
{
    for (const QQmlError &warning : warnings) {
        if (AppErrorSuppression::isLayoutOverflow(warning.toString()))
            continue;
        AppErrorReport report = AppErrorReport::fromText(warning.toString());
        if (shouldSuppress(report))
            continue;
        appErrorHandlerLogEngineWarning(warning);
        // Debug and info lines of the engine are not failures.
        const bool isFailure = warning.messageType() != QtDebugMsg && warning.messageType() != QtInfoMsg;
        // Warnings count as failures too, since QML reports ordinary binding errors with that
        // type. A build-phase error has been logged by now and goes no further.
        if (isFailure && !AppErrorSuppression::isBuildPhaseMarkNeedsBuild(report))
            presentAfterFrame(std::move(report));
    }
}

void AppErrorHandler::reportFailedView(const QString &errorText)
{
    AppErrorReport report = AppErrorReport::fromText(errorText);
    if (shouldSuppress(report))
        return;
    presentAfterFrame(std::move(report));
}

QString AppErrorHandler::text(const QString &key) const
{
    // The table is looked up on each call with the settings' current language, so the next read
    // after a language change gives the new text.
    return LabelTranslation::translateIn(appErrorHandlerTexts(), key);
}

QString AppErrorHandler::upperText(const QString &key) const
{
    return upperCase(text(key));
}

QString AppErrorHandler::upperCase(const QString &text) const
{
    return LabelTranslation::toUpperLocale(text, appErrorHandlerLanguage());
}

void AppErrorHandler::copyToClipboard(const QString &text) const
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

void AppErrorHandler::setDialogOpen(bool open)
{
    // Setting the same value again emits nothing, so QML bindings run only on a real change.
    if (m_dialogOpen == open)
        return;
    m_dialogOpen = open;
    Q_EMIT isDialogOpenChanged();
}

} // namespace quorvalin
