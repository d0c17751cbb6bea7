#pragma once

#include "common/shell_layout/app_shell_scroll_notification.h"
#include "features/auth/models/app_user.h"

#include <QObject>
#include <QProperty>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace quorvalin {

class AuthSessionHooks;

// The signed-in shell's process-wide state: the selected tab (AppShellTab ids) and whether the
// navigation chrome (bottom dock, top glass bars) is shown. Orders is selected at start and
// after every sign-in and sign-out; the shell page then picks the user's default tab.
class AppShellController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY selectedTabChanged BINDABLE bindableSelectedTab)
    Q_PROPERTY(bool chromeVisible READ chromeVisible NOTIFY chromeVisibleChanged BINDABLE bindableChromeVisible)

public:
    // Starts the list watch of a tab without waiting for it; the list features set them.
    struct ListWatches {
        std::function<void()> startOffers;
        std::function<void()> startOrders;
    };

    static AppShellController &instance();
    static AppShellController *create(QQmlEngine *, QJSEngine *);
    // Puts a fresh controller in place (tests), before any QML engine has taken the old one.
    static void resetInstanceForTests();
    // Sign-in and sign-out select the default tab through the shell.
    static void registerSessionHooks(AuthSessionHooks &hooks);

    // No default constructor: QML would make its own controller with it instead of calling create().
    explicit AppShellController(ListWatches listWatches, QObject *parent = nullptr);

    int selectedTab() const { return m_selectedTab.value(); }
    QBindable<int> bindableSelectedTab() { return &m_selectedTab; }
    bool chromeVisible() const { return m_chromeVisible.value(); }
    QBindable<bool> bindableChromeVisible() { return &m_chromeVisible; }
    // Whether the last show or hide is to be animated; read when the chrome rebuilds, so it
    // notifies nobody itself.
    Q_INVOKABLE bool chromeAnimates() const { return m_animateChrome; }

    void setListWatches(ListWatches listWatches) { m_listWatches = std::move(listWatches); }
    // The offers list sets its own start, leaving the orders list's as it is.
    void setOffersListWatch(std::function<void()> start) { m_listWatches.startOffers = std::move(start); }
    // The orders list sets its own start, leaving the offers list's as it is.
    void setOrdersListWatch(std::function<void()> start) { m_listWatches.startOrders = std::move(start); }

    // Selects the tab when it differs, and shows the chrome (animated) in every case.
    Q_INVOKABLE void selectTab(int tabId);
    Q_INVOKABLE void resetToDefaultTab();
    Q_INVOKABLE void openOrdersTab();
    Q_INVOKABLE void openOffersTab();
    Q_INVOKABLE void openSettingsTab();
    // How the shell's chrome and the configurator gate open a tab: the list tabs start their
    // watches again, the others are only selected.
    Q_INVOKABLE void activateTab(int tabId);
    // Activates AppShellAccessPolicy::defaultShellTab of the user.
    void activateDefaultTabFor(const std::optional<AppUser> &user);
    // The same for the signed-in member.
    Q_INVOKABLE void activateDefaultTab();
    // The shell page's first frame starts the post-sign-in work that sign-in scheduled.
    Q_INVOKABLE void startPostSignInWork();

    // The access rules for the signed-in member, for QML. Bindings that call them read one of
    // AuthController's member properties first, so that they follow every change of the member.
    // The navigation entries (appShellNavEntry values) in display order.
    Q_INVOKABLE QVariantList navEntries() const;
    Q_INVOKABLE int navIndexForShellTab(int tabId) const;
    Q_INVOKABLE bool canAccessShellTab(int tabId) const;
    Q_INVOKABLE int defaultShellTab() const;

    Q_INVOKABLE void showChrome(bool animate = true);
    Q_INVOKABLE void hideChrome();
    // Applies the chrome auto-hide rule; false, so that the notification travels on.
    bool handleChromeScrollNotification(const AppShellScrollNotification &notification, double coveredExtent);
    Q_INVOKABLE bool handleChromeScrollNotification(const QVariantMap &notification, double coveredExtent);

Q_SIGNALS:
    void selectedTabChanged();
    void chromeVisibleChanged();

private:
    ListWatches m_listWatches;
    bool m_animateChrome = true;

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppShellController, int, m_selectedTab, 1, &AppShellController::selectedTabChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppShellController, bool, m_chromeVisible, true, &AppShellController::chromeVisibleChanged)
};

} // namespace quorvalin
