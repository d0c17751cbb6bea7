#include "core/app/app_bootstrap.h"

#include "common/mosaro/mosaro_composition_back.h"

#include "core/app/app_repository_registry.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/hooks/app_feature_hooks.h"
#include "core/hooks/auth_post_gate_steps.h"
#include "core/hooks/auth_session_hooks.h"
#include "core/services/app_version_gate_service.h"
#include "core/services/company_context.h"
#include "core/stores/app_settings.h"
#include "core/utils/app_error_handler.h"
#include "features/account_deletion/controllers/account_deletion_controller.h"
#include "features/announcements/pages/announcements_pane_page.h"
#include "features/assembly_plan/controllers/assembly_plan_controller.h"
#include "features/assembly_plan/pages/assembly_plan_page_route.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/session_controller.h"
#include "features/auth/pages/login/login_page_route.h"
#include "features/calculator/controllers/configurator_template_controller.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/exchange_rates/controllers/exchange_rate_controller.h"
#include "features/network/controllers/network_controller.h"
#include "features/notifications/controllers/notification_preferences_summary_controller.h"
#include "features/notifications/controllers/push_notification_controller.h"
#include "features/notifications/pages/notification_preferences/notification_preferences_pane.h"
#include "features/offers/controllers/offers_list_controller.h"
#include "features/offers/pages/price_adjustment/price_adjustment_page_opener.h"
#include "features/offers/services/offers_configurator_revision_access.h"
#include "features/order_revisions/pages/order_document_page_routes.h"
#include "features/order_revisions/services/order_detail_revision_handler.h"
#include "features/orders/controllers/orders_list_controller.h"
#include "features/orders/repositories/registry_offer_order_lookup.h"
#include "features/order_revisions/services/order_revision_workflow_installation.h"
#include "features/orders/services/orders_offer_linked_order_sync.h"
#include "features/settings/controllers/settings_pane_controller.h"
#include "features/settings/pages/settings_hub/settings_own_pages.h"
#include "features/settings/services/settings_pane_registry.h"
#include "features/settings/controllers/users_controller.h"
#include "features/notifications/controllers/desktop_notification_inbox_controller.h"
#include "features/orders/services/orders_offer_page_routes.h"
#include "features/record_access/widgets/show_record_access_sheet.h"
#include "features/shell/controllers/app_shell_controller.h"

namespace quorvalin {

namespace {

bool fillAppFeatureHooks()
{
    AppFeatureHooks &hooks = AppFeatureHooks::instance();
    hooks.isSignedIn = [] { return AuthController::instance().isSignedIn(); };
    hooks.isSessionClosing = [] {
        const SessionController &sessions = SessionController::instance();
        return sessions.isRemoteRevocationInProgress() || sessions.isVoluntarySignOutInProgress();
    };
    hooks.applyConnectivityResult = [](const ConnectivityCheckResult &result) { NetworkController::instance().applyCheckResult(result); };
    hooks.selectedShellTab = [] { return AppShellController::instance().selectedTab(); };
    hooks.showShellChrome = [](bool animate) { AppShellController::instance().showChrome(animate); };
    return true;
}

// Filled as the library loads rather than in initializeBeforeRunApp(): tests run without the
// start-up, and the lower layers must reach the features there as they do in the application.
[[maybe_unused]] const bool appFeatureHooksFilled = fillAppFeatureHooks();

QCoro::Task<void> checkConnectivityAfterSignIn()
{
    auto checking = NetworkController::instance().checkNow();
    co_await checking;
}

} // namespace

QCoro::Task<void> AppBootstrap::initializeBeforeRunApp()
{
    // The application's error handler is installed here, first, so that everything below is
    // covered by it.
    AppErrorHandler::install();

    // Sign-in and sign-out open the shell on its default tab again.
    AppShellController::registerSessionHooks(AuthSessionHooks::instance());
    // Sign-out forgets the last verified cloud access; the post-sign-in work ends with a check.
    FirebaseConnectivityGuard::registerSessionHooks(AuthSessionHooks::instance());
    // Every sign-out ends on the sign-in page.
    LoginPageRoute::registerSessionHooks(AuthSessionHooks::instance());
    // Sign-out ends the configurator templates' live list.
    ConfiguratorTemplateController::registerSessionHooks(AuthSessionHooks::instance());
    // Sign-out resets the offers list; the offers tab and connectivity's return start its watch.
    OffersListController::registerHooks(AuthSessionHooks::instance());
    // Sign-out resets the orders list; the orders tab and connectivity's return start its watch.
    OrdersListController::registerHooks(AuthSessionHooks::instance());
    // Sign-out stops the assembly plan's watches and empties it.
    AssemblyPlanController::registerHooks(AuthSessionHooks::instance());
    UsersController::registerHooks(AuthSessionHooks::instance());
    UsersController::registerUserDetailBack(MosaroCompositionBack::instance());
    SettingsPaneController::registerHooks();
    SettingsOwnPages::registerIn(SettingsPaneRegistry::instance());
    NotificationPreferencesPane::registerIn(SettingsPaneRegistry::instance());
    AnnouncementsPanePage::registerIn(SettingsPaneRegistry::instance());
    // Sign-out removes this device's push token document and resets the push state; clearing
    // the lists resets the notification preferences summary.
    PushNotificationController::registerSessionHooks(AuthSessionHooks::instance());
    NotificationPreferencesSummaryController::registerSessionHooks(AuthSessionHooks::instance());
    AuthPostGateSteps::instance().checkConnectivity = &checkConnectivityAfterSignIn;
    // The post-sign-in and guest work keep fresh rates or fetch them; the controller is made
    // when the step first runs.
    ExchangeRateController::registerPostGateStep(AuthPostGateSteps::instance());
    // The minimum-version gate runs in the post-sign-in work.
    AppVersionGateService::registerPostGateSteps(AuthPostGateSteps::instance());
    // The configurator's price and quote action and an offer's pricing edit open the price page.
    PriceAdjustmentPageOpener::registerRoutes();
    // The offer screens find an offer's orders in the registry's order store.
    RegistryOfferOrderLookup::install();
    // Offer edits reach the offer's orders and their financial records.
    OrdersOfferLinkedOrderSync::install();
    // The offer screens open the order pages and, with the order screens, the record access sheet.
    OrdersOfferPageRoutes::install();
    // The order detail leads to the work order, its PDF and the accounting page.
    OrderDocumentPageRoutes::install();
    // The orders list opens the assembly plan.
    AssemblyPlanPageRoute::install();
    // The order detail requests revisions and opens its pending and earlier ones.
    OrderDetailRevisionHandler::install();
    registerRecordAccessSheetRoute();
    // In revision mode the configurator shows prices by the order revision rule.
    OffersConfiguratorRevisionAccess::install();
    // The offer editor attaches revision offers, and the configurator submits revision requests,
    // through the revision workflow.
    OrderRevisionWorkflowInstallation::install();
    // Sign-in wraps the account deletion in its sign-out.
    AccountDeletionController::registerHooks(AuthSessionHooks::instance());
    // The post-sign-in work starts the desktop notification inbox and then replays a held click;
    // clearing the session stops the inbox.
    DesktopNotificationInboxController::registerHooks(AuthPostGateSteps::instance(), AuthSessionHooks::instance());

    // The only step with a time limit; after it the cloud-available flag never changes.
    auto startingCloud = FirebaseBootstrap::initialize();
    co_await startingCloud;

    // Restored whether or not the cloud is available.
    auto restoringCompany = CompanyContext::instance().loadFromCache();
    co_await restoringCompany;

    // Reads the flag now: cloud or local repositories are chosen once, after the cloud start.
    AppRepositoryRegistry::ensureInitialized();

    // The organisation settings come from their local copy only: nothing is read from the
    // cloud before sign-in.
    auto loadingSettings = AppSettings::instance().loadSettings();
    co_await loadingSettings;

    // The last configured tank, after the settings (its thickness rules and prices) and before
    // the first screen; from here on every layout change is saved.
    auto restoringTank = TankConfiguratorController::instance().loadTankConfiguratorPreferences();
    co_await restoringTank;
}

} // namespace quorvalin
