/*
 * Drives the notifications row of the settings menu and the menu's banner through
 * SettingsPageState, with a fake document watch and virtual time. SetUp puts a summary controller
 * that watches PaneDocumentsFake in place of the shared instance, registers the pane and builds
 * the page state over the fixture's user and cloud fields. A test changes those fields, asks the
 * state to rebuild, watch or refresh, and calls settle() so that the started tasks can finish. The
 * count travels from the fake's handler through the summary controller into the row's value.
 */
#include "features/notifications/pages/notification_preferences/notification_preferences_pane.h"

#include "features/notifications/controllers/notification_preferences_summary_controller.h"
#include "features/settings/controllers/settings_pane_controller.h"
#include "features/settings/pages/settings_hub/settings_page_state.h"
#include "features/settings/services/settings_pane_registry.h"
#include "features/settings/utils/settings_mosaro_nav_snapshot.h"
#include "platform/clock/clock.h"
#include "support/virtual_time_test.h"

#include <QCoreApplication>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// One live document per user; each watch answers with it at once.
struct PaneDocumentsFake {
    // A user without an entry here gets default preferences, which have every switch on.
    QHash<QString, NotificationPreferences> stored;
    QStringList watched;
    // Handlers are kept after their first answer, so that a test can deliver a later change of the
    // document by calling one.
    std::vector<NotificationPreferencesService::RecordHandler> handlers;
};

// Both parameters are taken by value, so the coroutine keeps its own copies and does not depend on
// the caller's variables.
QCoro::Task<std::optional<NotificationPreferencesService::Stream>> watchPaneFake(std::shared_ptr<PaneDocumentsFake> fake, QString userId)
{
    fake->watched.append(userId);
    co_return NotificationPreferencesService::Stream(
        [fake, userId](NotificationPreferencesService::RecordHandler onRecord, NotificationPreferencesService::ErrorHandler) {
            fake->handlers.push_back(onRecord);
            // The first record arrives within the subscribing call, before the subscription is
            // handed back.
            onRecord(fake->stored.value(userId));
            // Cancelling does nothing, and the handler stays in the list.
            return NotificationPreferencesService::Subscription{[]() -> QCoro::Task<void> { co_return; }};
        });
}

class NotificationPreferencesPaneTest : public VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        NotificationPreferencesSummaryController::Dependencies dependencies;
        dependencies.watch = [fake = fake](QString userId) { return watchPaneFake(fake, std::move(userId)); };
        // The instance is shared by the whole process, so TearDown has to reset it, or later tests
        // would still watch this fake.
        NotificationPreferencesSummaryController::replaceInstanceForTests(
            std::make_unique<NotificationPreferencesSummaryController>(std::move(dependencies)));
        NotificationPreferencesPane::registerIn(registry);

        SettingsPageState::Dependencies page;
        // The state asks through these functions, so a test only assigns user or cloud and needs
        // no new state.
        page.currentUser = [this] { return user; };
        page.cloudAvailable = [this] { return cloud; };
        page.isManager = [] { return false; };
        page.isRootUser = [](const AppUser &) { return false; };
        page.panes = &panes;
        page.registry = &registry;
        state = std::make_unique<SettingsPageState>(page);
    }

    void TearDown() override
    {
        // The page state goes first, while the summary controller and the virtual time it was
        // built on are still in place.
        state.reset();
        NotificationPreferencesSummaryController::resetInstanceForTests();
        VirtualTimeTest::TearDown();
    }

    static void settle()
    {
        // Handling one event can post another, as when one task resumes the next, so a single
        // round could stop halfway. Virtual time does not move here.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // The notifications row of the menu, or nothing when the menu does not offer it.
    std::optional<QVariantMap> notificationsRow() const
    {
        for (const QVariant &section : state->sections()) {
            for (const QVariant &row : section.toMap().value("rows").toList()) {
                if (row.toMap().value("labelKey").toString() == QLatin1String("notifications_title"))
                    return row.toMap();
            }
        }
        return std::nullopt;
    }

    std::shared_ptr<PaneDocumentsFake> fake = std::make_shared<PaneDocumentsFake>();
    std::optional<AppUser> user;
    bool cloud = true;
    SettingsPaneController panes{SettingsPaneController::Dependencies{}};
    SettingsPaneRegistry registry;
    // Declared last and therefore destroyed first, because it holds pointers to panes and
    // registry.
    std::unique_ptr<SettingsPageState> state;
};

} // namespace

TEST_F(NotificationPreferencesPaneTest, TheRowShowsTheActiveCountOnceTheWatchDelivers)
{
    struct Row {
        std::string name;
        AppUserChanges flags;
        NotificationPreferences stored;
        int count;
    };
    // The count is the number of switches that are on among the member's categories: (false, true,
    // false, true) gives a manager 2, and orders off with the other three on gives the production
    // member 3.
    const std::vector<Row> rows = {
        {"manager, no document", {.isManager = true}, NotificationPreferences(), 4},
        {"manager, two off", {.isManager = true}, NotificationPreferences(false, true, false, true), 2},
        {"production stages, orders off", {.enterProductionStages = true}, NotificationPreferences(false, true, true, true), 3},
        {"everything off", {.isManager = true}, NotificationPreferences(false, false, false, false), 0},
    };
    int index = 0;
    for (const Row &row : rows) {
        // Every row gets a user id of its own, u1 to u4, so each needs a new watch and cannot show
        // the count of the row before.
        const QString id = QStringLiteral("u%1").arg(++index);
        fake->stored.insert(id, row.stored);
        user = AppUser(id, "Ayşe", "a@x.com").copyWith(row.flags);
        // The rebuild offers the row for the new user; the watch started after it then supplies
        // the count.
        state->rebuild();
        ASSERT_TRUE(notificationsRow()) << row.name;
        state->ensureWatches();
        settle();
        EXPECT_EQ(fake->watched.last(), id) << row.name;
        const std::optional<QVariantMap> shown = notificationsRow();
        ASSERT_TRUE(shown) << row.name;
        EXPECT_EQ(shown->value("value").toString(),
                  SettingsMosaroNavSnapshot::countText(QStringLiteral("settings_nav_notifications_active"), row.count))
            << row.name;
    }

    // A later change of the document reaches the menu without a rebuild by the page.
    fake->handlers.back()(NotificationPreferences(true, false, false, false));
    // The direct call to the last handler stands for a change of u4's document. One switch is left
    // on, so the row goes from 0 to 1 at once, without settle().
    EXPECT_EQ(notificationsRow()->value("value").toString(),
              SettingsMosaroNavSnapshot::countText(QStringLiteral("settings_nav_notifications_active"), 1));
}

TEST_F(NotificationPreferencesPaneTest, TheRowIsOfferedOnlyWithTheCloudAndAVisibleCategory)
{
    user = AppUser("u1", "Ali", "b@x.com");
    state->rebuild();
    EXPECT_FALSE(notificationsRow()) << "no category for a member without flags";

    user = AppUser("u1", "Ali", "b@x.com").copyWith({.enterAssemblyAndDelivery = true});
    state->rebuild();
    EXPECT_TRUE(notificationsRow());
    EXPECT_EQ(notificationsRow()->value("value").toString(), QString()) << "no count before the watch delivers";

    // The member still has a visible category, so the missing cloud alone removes the row.
    cloud = false;
    state->rebuild();
    EXPECT_FALSE(notificationsRow());

    cloud = true;
    user.reset();
    // With no user, ensureWatches() also has to drop the summary, or the previous user's count
    // would remain in the shared controller.
    state->ensureWatches();
    settle();
    state->rebuild();
    EXPECT_FALSE(notificationsRow());
    EXPECT_FALSE(NotificationPreferencesSummaryController::instance().summary()) << "no user resets the summary";
}

TEST_F(NotificationPreferencesPaneTest, TheHubNeverShowsThePushOffBannerOnTheDesktop)
{
    // The banner stays away for a manager, for a member with one category and for a member with
    // none.
    for (const AppUserChanges &flags : {AppUserChanges{.isManager = true}, AppUserChanges{.enterProductionStages = true}, AppUserChanges{}}) {
        user = AppUser("u1", "Ayşe", "a@x.com").copyWith(flags);
        state->refreshBanner();
        settle();
        EXPECT_EQ(state->bannerSource(), QString());
        EXPECT_FALSE(state->bannerOpensSettings());
    }
}

TEST_F(NotificationPreferencesPaneTest, AWantedBannerShowsItsSourceAndItsActionRunsOnce)
{
    // A registry of its own, so that the banner below is the only candidate. It is declared before
    // the hub, which keeps a pointer to it.
    SettingsPaneRegistry own;
    SettingsPaneRegistration registration = SettingsPaneRegistration::page("Page.qml");
    int actions = 0;
    SettingsMenuBanner banner;
    banner.source = "Banner.qml";
    // The first value says whether the banner is wanted, the second whether its action opens the
    // settings. With a user this gives {true, true}; without one the first is false and the source
    // becomes empty.
    banner.state = [](const SettingsMenuContext &context) -> QCoro::Task<std::pair<bool, bool>> {
        co_return std::pair<bool, bool>{context.user.has_value(), true};
    };
    banner.action = [&actions]() -> QCoro::Task<void> {
        ++actions;
        // The sleep runs on the virtual clock, so the action stays unfinished until the test
        // advances it. That holds the busy state open for the second call.
        auto waiting = Clock::instance().sleep(std::chrono::milliseconds(100));
        co_await waiting;
    };
    registration.banner = banner;
    own.add(SettingsPane::About, std::move(registration));
    SettingsPageState::Dependencies page;
    page.currentUser = [this] { return user; };
    page.cloudAvailable = [] { return true; };
    page.panes = &panes;
    page.registry = &own;
    SettingsPageState hub(page);

    user = AppUser("u1", "Ayşe", "a@x.com");
    hub.refreshBanner();
    settle();
    EXPECT_EQ(hub.bannerSource(), "Banner.qml");
    EXPECT_TRUE(hub.bannerOpensSettings());

    hub.runBannerAction();
    settle();
    EXPECT_TRUE(hub.bannerBusy());
    // This call comes while the first action is still sleeping and is dropped, not queued: after
    // 200 ms, well past the 100 ms sleep, the counter is still 1.
    hub.runBannerAction();
    settle();
    clock->advance(std::chrono::milliseconds(200));
    settle();
    EXPECT_FALSE(hub.bannerBusy());
    EXPECT_EQ(actions, 1) << "nothing while busy";

    user.reset();
    hub.refreshBanner();
    settle();
    EXPECT_EQ(hub.bannerSource(), QString());
}
