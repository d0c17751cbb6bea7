#pragma once

#include "platform/cloud/auth/auth_action_link_handler.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>

class QJSEngine;
class QQmlComponent;
class QQmlEngine;
class QQuickItem;

namespace quorvalin {

// Shows what an e-mail action link did in the running application: the link (a start argument
// or one handed over by a second start) is applied, then the window comes to the front and
// a verified address waits for the user's Continue on the verification page, a reset code opens
// the new-password page, and a failed code shows an alert. Only a short action link of this
// application is applied (AuthActionLinkInput); anything else leaves one debug line.
class AuthActionLinkRouter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using ApplyLink = std::function<QCoro::Task<AuthActionLinkHandler::Result>(QString link)>;

    // The page a reset code opens, by its type name, with the properties email and oobCode.
    static constexpr char kResetPageQml[] = "import Quorvalin\nNewPasswordPage {}\n";
    // The root navigator's first page; what it opens next replaces every page above it.
    static constexpr char kStartPageName[] = "splashScreen";

    // `resetPageQml` is the source of the page component (tests give a small stand-in).
    explicit AuthActionLinkRouter(ApplyLink apply, QByteArray resetPageQml = kResetPageQml, QObject *parent = nullptr);

    // The application's router: applies links with the default cloud authentication instance.
    static AuthActionLinkRouter &instance();
    static AuthActionLinkRouter *create(QQmlEngine *, QJSEngine *);

    // Outside input: routed when it is an action link; returns at once.
    Q_INVOKABLE void open(const QString &text);
    // Brings the window of the root navigator to the front (shown, not minimised, raised and
    // activated); nothing without one.
    Q_INVOKABLE void showWindow();
    // open() as a task that ends when the outcome is shown, with that outcome.
    QCoro::Task<AuthActionLinkHandler::Outcome> route(QString text);

Q_SIGNALS:
    void rootPageChanged();

private Q_SLOTS:
    void onRootPageChanged();

private:
    QCoro::Task<void> routeDetached(QString text);
    // Waits while the root navigator shows its first page.
    QCoro::Task<void> waitPastStartPage();
    void pushResetPage(QQuickItem *navigator, const QString &email, const QString &oobCode);

    ApplyLink m_apply;
    QByteArray m_resetPageQml;
    QPointer<QQmlComponent> m_resetPage;
};

} // namespace quorvalin
