#include "features/shell/controllers/app_shell_controller.h"

#include "common/shell_layout/app_shell_chrome_scroll_rule.h"
#include "core/hooks/auth_session_hooks.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/auth_post_gate_controller.h"
#include "features/shell/models/app_shell_tab.h"
#include "features/shell/utils/app_shell_access_policy.h"
#include "features/shell/utils/app_shell_nav_destinations.h"

#include <QJSEngine>

namespace quorvalin {

namespace {

std::unique_ptr<AppShellController> &sharedShellController()
{
    static std::unique_ptr<AppShellController> controller;
    return controller;
}

QCoro::Task<void> resetShellTabStep()
{
    AppShellController::instance().resetToDefaultTab();
    co_return;
}

} // namespace

AppShellController &AppShellController::instance()
{
    std::unique_ptr<AppShellController> &controller = sharedShellController();
    if (!controller)
        controller = std::make_unique<AppShellController>(ListWatches{});
    return *controller;
}

AppShellController *AppShellController::create(QQmlEngine *, QJSEngine *)
{
    AppShellController *controller = &instance();
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

void AppShellController::resetInstanceForTests()
{
    sharedShellController().reset();
}

void AppShellController::registerSessionHooks(AuthSessionHooks &hooks)
{
    hooks.resetShellToDefaultTab = &resetShellTabStep;
}

AppShellController::AppShellController(ListWatches listWatches, QObject *parent)
    : QObject(parent), m_listWatches(std::move(listWatches))
{
}

void AppShellController::selectTab(int tabId)
{
    if (m_selectedTab.value() != tabId)
        m_selectedTab = tabId;
    showChrome();
}

void AppShellController::resetToDefaultTab()
{
    selectTab(AppShellTab::kOrders);
}

void AppShellController::openOrdersTab()
{
    selectTab(AppShellTab::kOrders);
    if (m_listWatches.startOrders)
        m_listWatches.startOrders();
}

void AppShellController::openOffersTab()
{
    selectTab(AppShellTab::kOffers);
    if (m_listWatches.startOffers)
        m_listWatches.startOffers();
}

void AppShellController::openSettingsTab()
{
    selectTab(AppShellTab::kSettings);
}

void AppShellController::activateTab(int tabId)
{
    if (tabId == AppShellTab::kOffers)
        openOffersTab();
    else if (tabId == AppShellTab::kOrders)
        openOrdersTab();
    else
        selectTab(tabId);
}

void AppShellController::activateDefaultTabFor(const std::optional<AppUser> &user)
{
    activateTab(AppShellAccessPolicy::defaultShellTab(user));
}

void AppShellController::activateDefaultTab()
{
    activateDefaultTabFor(AuthController::instance().currentUser());
}

void AppShellController::startPostSignInWork()
{
    AuthPostGateController::instance().startScheduled();
}

QVariantList AppShellController::navEntries() const
{
    QVariantList entries;
    for (const AppShellNavEntry &entry : AppShellNavDestinations::entriesFor(AuthController::instance().currentUser()))
        entries.append(QVariant::fromValue(entry));
    return entries;
}

int AppShellController::navIndexForShellTab(int tabId) const
{
    return AppShellNavDestinations::navIndexForShellTab(AppShellNavDestinations::entriesFor(AuthController::instance().currentUser()),
                                                        tabId);
}

bool AppShellController::canAccessShellTab(int tabId) const
{
    return AppShellAccessPolicy::canAccessShellTab(tabId, AuthController::instance().currentUser());
}

int AppShellController::defaultShellTab() const
{
    return AppShellAccessPolicy::defaultShellTab(AuthController::instance().currentUser());
}

void AppShellController::showChrome(bool animate)
{
    m_animateChrome = animate;
    if (!m_chromeVisible.value())
        m_chromeVisible = true;
}

void AppShellController::hideChrome()
{
    m_animateChrome = true;
    if (m_chromeVisible.value())
        m_chromeVisible = false;
}

bool AppShellController::handleChromeScrollNotification(const AppShellScrollNotification &notification, double coveredExtent)
{
    switch (AppShellChromeScrollRule::actionFor(notification, coveredExtent)) {
    case AppShellChromeScrollAction::Show:
        showChrome();
        break;
    case AppShellChromeScrollAction::Hide:
        hideChrome();
        break;
    case AppShellChromeScrollAction::None:
        break;
    }
    return false;
}

bool AppShellController::handleChromeScrollNotification(const QVariantMap &notification, double coveredExtent)
{
    return handleChromeScrollNotification(AppShellScrollNotification::fromVariantMap(notification), coveredExtent);
}

} // namespace quorvalin
