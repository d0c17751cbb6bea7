/*
 * Takes text from outside, checks that it is an action link, applies it and shows the result in
 * the mounted window. open() starts route() without waiting for it; route() hands a checked link
 * to the injected apply function, raises the window and then pushes the reset page, shows an alert
 * or leaves the page alone. A reset first waits until the start page has gone. The navigator can
 * vanish during any wait, so it is fetched from NavigationService when needed and not held across
 * one.
 */
#include "features/auth/controllers/auth_action_link_router.h"

#include "core/services/navigation_service.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "features/auth/utils/auth_action_link_input.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/cloud/cloud_service.h"
#include "platform/errors/state_error.h"

#include <QDebug>
#include <QJSEngine>
#include <QJSValue>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <QCoroSignal>

namespace quorvalin {

namespace {

using LinkOutcome = AuthActionLinkHandler::Outcome;

// The apply function of the shared router. It waits for the cloud start before it touches
// CloudAuth; when the cloud is not available the result is Failed without a failure code, which
// ends in the general alert text.
QCoro::Task<AuthActionLinkHandler::Result> applyWithDefaultAuth(QString link)
{
    auto starting = CloudService::instance().start();
    const bool available = co_await starting;
    if (!available) {
        qDebug() << "E-mail action link not applied: the cloud database is not available.";
        AuthActionLinkHandler::Result unavailable;
        unavailable.outcome = LinkOutcome::Failed;
        co_return unavailable;
    }
    auto applying = AuthActionLinkHandler::apply(CloudAuth::instance(), std::move(link));
    const AuthActionLinkHandler::Result result = co_await applying;
    co_return result;
}

// Reads currentItem by name through the property system, so no C++ type of the navigator is
// needed. A null navigator or an empty currentItem gives nullptr.
QQuickItem *currentPageOf(QQuickItem *navigator)
{
    return navigator ? qobject_cast<QQuickItem *>(navigator->property("currentItem").value<QObject *>()) : nullptr;
}

// What the alert says about a link that could not be applied: an expired or a used link says
// so, since trying again cannot help; anything else is the general failure.
QString failedLinkTextKey(const QString &failureCode)
{
    if (failureCode == QLatin1String(AuthException::kExpiredActionCode))
        return QStringLiteral("auth_action_link_expired");
    if (failureCode == QLatin1String(AuthException::kInvalidActionCode))
        return QStringLiteral("auth_action_link_used");
    return QStringLiteral("forgot_password_error_generic");
}

// False without a navigator or a current page too, which ends the wait in waitPastStartPage().
bool showsStartPage(QQuickItem *navigator)
{
    QQuickItem *page = currentPageOf(navigator);
    return page && page->objectName() == QLatin1String(AuthActionLinkRouter::kStartPageName);
}

} // namespace

AuthActionLinkRouter::AuthActionLinkRouter(ApplyLink apply, QByteArray resetPageQml, QObject *parent)
    : QObject(parent), m_apply(std::move(apply)), m_resetPageQml(std::move(resetPageQml))
{
}

AuthActionLinkRouter &AuthActionLinkRouter::instance()
{
    static AuthActionLinkRouter router(&applyWithDefaultAuth);
    return router;
}

AuthActionLinkRouter *AuthActionLinkRouter::create(QQmlEngine *, QJSEngine *)
{
    AuthActionLinkRouter *router = &instance();
    // The router is a function-local static. Without this call the QML engine would take ownership
    // of what create() returns and delete it with the engine.
    QQmlEngine::setObjectOwnership(router, QQmlEngine::CppOwnership);
    return router;
}

void AuthActionLinkRouter::open(const QString &text)
{
    DetachedTask::start(routeDetached(text));
}

// Takes the text by value: open() has returned long before the task ends, so the coroutine needs
// its own copy.
QCoro::Task<void> AuthActionLinkRouter::routeDetached(QString text)
{
    auto routing = route(std::move(text));
    co_await routing;
}

void AuthActionLinkRouter::showWindow()
{
    NavigationService::instance().raiseMountedWindow();
}

QCoro::Task<AuthActionLinkHandler::Outcome> AuthActionLinkRouter::route(QString text)
{
    const AuthActionLinkInput::Checked checked = AuthActionLinkInput::check(text.toUtf8());
    if (!checked.link) {
        qDebug().noquote() << "E-mail action link refused:" << AuthActionLinkInput::describe(checked.refusal);
        co_return LinkOutcome::NotALink;
    }
    auto applying = m_apply(*checked.link);
    const AuthActionLinkHandler::Result result = co_await applying;
    // The handler can still turn down a link that passed the input check; the window then stays
    // where it is.
    if (result.outcome == LinkOutcome::NotALink)
        co_return result.outcome;

    showWindow();
    if (result.outcome == LinkOutcome::PasswordResetReady) {
        // Pushed over the first page, the reset page would go with it when that page opens
        // its destination.
        auto waiting = waitPastStartPage();
        co_await waiting;
    }
    // Fetched only after the wait, because the window may have closed or changed meanwhile. The
    // link is applied by then, so its outcome is returned even with nothing to show it on.
    QQuickItem *navigator = NavigationService::instance().mountedNavigator();
    if (!navigator) {
        qDebug() << "E-mail action link applied; no window is left to show its outcome.";
        co_return result.outcome;
    }
    switch (result.outcome) {
    case LinkOutcome::PasswordResetReady:
        pushResetPage(navigator, result.email, result.oobCode);
        break;
    case LinkOutcome::Failed:
        AppSnackBar::instance().show(currentPageOf(navigator), LabelTranslation::translate(failedLinkTextKey(result.failureCode)),
                                     AppSnackBarType::Alert);
        break;
    case LinkOutcome::EmailVerified:
        // The user continues on the verification page: nothing moves by itself.
    case LinkOutcome::NotALink:
        break;
    }
    co_return result.outcome;
}

void AuthActionLinkRouter::onRootPageChanged()
{
    Q_EMIT rootPageChanged();
}

QCoro::Task<void> AuthActionLinkRouter::waitPastStartPage()
{
    // The navigator's signal is known only by name at run time, and connecting it that way needs
    // the receiving slot as a QMetaMethod too. The text must match the slot's name, or the lookup
    // finds nothing.
    static const QMetaMethod relay = staticMetaObject.method(staticMetaObject.indexOfSlot("onRootPageChanged()"));
    while (true) {
        QQuickItem *navigator = NavigationService::instance().mountedNavigator();
        if (!showsStartPage(navigator))
            co_return;
        // A navigator without this signal could never wake the loop, so the wait ends at once
        // instead of hanging.
        const int signal = navigator->metaObject()->indexOfSignal("currentItemChanged()");
        if (signal < 0)
            co_return;
        const QMetaObject::Connection changed = connect(navigator, navigator->metaObject()->method(signal), this, relay);
        // A destroyed navigator also wakes the loop, which then looks at whatever navigator is
        // mounted next.
        const QMetaObject::Connection gone = connect(navigator, &QObject::destroyed, this, &AuthActionLinkRouter::rootPageChanged);
        auto turning = qCoro(this, &AuthActionLinkRouter::rootPageChanged);
        co_await turning;
        // Each round connects anew. Left in place, the old connections would add up and one page
        // change would emit rootPageChanged several times.
        disconnect(changed);
        disconnect(gone);
    }
}

void AuthActionLinkRouter::pushResetPage(QQuickItem *navigator, const QString &email, const QString &oobCode)
{
    QQmlEngine *engine = qmlEngine(navigator);
    if (!engine)
        throw StateError(QStringLiteral("The new-password page needs a navigator made by a QML engine."));
    // m_resetPage is a QPointer, so it turns null when the navigator that owns the component is
    // destroyed, and the next reset builds a new one. While navigator and engine stay, the
    // component is reused.
    if (!m_resetPage || m_resetPage->engine() != engine) {
        // Kept with the navigator: a component must not outlive its engine.
        m_resetPage = new QQmlComponent(engine, navigator);
        m_resetPage->setData(m_resetPageQml, QUrl());
    }
    if (m_resetPage->isError())
        throw StateError(QStringLiteral("The new-password page cannot be made: %1").arg(m_resetPage->errorString()));
    QJSValue stack = engine->toScriptValue(static_cast<QObject *>(navigator));
    QJSValue push = stack.property(QStringLiteral("push"));
    if (!push.isCallable())
        throw StateError(QStringLiteral("The root navigator cannot push a page."));
    QJSValue properties = engine->newObject();
    properties.setProperty(QStringLiteral("email"), email);
    properties.setProperty(QStringLiteral("oobCode"), oobCode);
    // push is called as a script method, with the navigator as its this object; the page's email
    // and oobCode travel in the second argument.
    const QJSValue pushed = push.callWithInstance(stack, {engine->toScriptValue(static_cast<QObject *>(m_resetPage.data())), properties});
    // A push that raises no error but returns no object also counts as failed. The StateError
    // leaves through route() to its caller.
    if (pushed.isError() || !pushed.toQObject())
        throw StateError(QStringLiteral("The new-password page could not be opened: %1").arg(pushed.toString()));
}

} // namespace quorvalin
