/*
 * Turns a back request into one outcome and carries out the last resort. handle chooses the pane
 * rule, decide ranks the possibilities, and only SentToBackground starts work here; for PopRoute
 * the caller has to act on the returned value.
 */
#include "features/shell/utils/app_shell_back_handler.h"

#include "common/mosaro/mosaro_composition_back.h"
#include "core/services/app_task_service.h"
#include "core/utils/detached_task.h"

#include <QJSEngine>

namespace quorvalin {

namespace {

// A refused request leaves the application where it is; nothing else to do.
QCoro::Task<void> backHandlerLeaveApplication()
{
    auto leaving = AppTaskService::moveTaskToBackground();
    co_await leaving;
}

} // namespace

AppShellBackHandler &AppShellBackHandler::instance()
{
    // Never deleted, so the reference and the pointer given to QML stay valid until the process
    // ends.
    static AppShellBackHandler *handler = new AppShellBackHandler();
    return *handler;
}

AppShellBackHandler::AppShellBackHandler()
    : m_compositionBack([] { return MosaroCompositionBack::instance().tryPopActiveTab(); })
{
}

AppShellBackHandler *AppShellBackHandler::create(QQmlEngine *, QJSEngine *)
{
    AppShellBackHandler *handler = &instance();
    // Without this the QML engine would own the singleton and delete it on its own teardown, while
    // instance() went on returning the same pointer.
    QJSEngine::setObjectOwnership(handler, QJSEngine::CppOwnership);
    return handler;
}

AppShellBackHandler::Outcome AppShellBackHandler::decide(const Request &request, const CompositionBack &compositionBack)
{
    if (request.didPop)
        return AlreadyHandled;
    if (request.navigatorCanPop)
        return PopRoute;
    // The order of the operands matters: calling the rule closes a pane, so it comes last, and the
    // emptiness test before it keeps an empty std::function from throwing.
    if (request.multiPane && compositionBack && compositionBack())
        return ClosedPane;
    return SentToBackground;
}

int AppShellBackHandler::handle(bool didPop, bool navigatorCanPop, bool multiPane, const QJSValue &paneBack)
{
    CompositionBack compositionBack = m_compositionBack;
    if (paneBack.isCallable())
        compositionBack = [paneBack]() mutable { return paneBack.call().toBool(); };
    const Outcome outcome = decide(Request{didPop, navigatorCanPop, multiPane}, compositionBack);
    if (outcome == SentToBackground)
        DetachedTask::start(backHandlerLeaveApplication());
    return outcome;
}

} // namespace quorvalin
