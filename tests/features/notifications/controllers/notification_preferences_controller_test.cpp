/*
 * Checks that the page's controller edits a working copy, saves it only when it differs from the
 * saved one, and reports results through recorded effects: snack bars, leaving the page and
 * failures. The store fake stands for the database and can fail a load or a save, or hold a save
 * at a gate. Store and record live outside the controller, so a test can build a second controller
 * over the same state; their contents then carry over unless the test clears them.
 */
#include "features/notifications/controllers/notification_preferences_controller.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "core/utils/label_translation.h"
#include "features/settings/controllers/settings_effects_recorder.h"
#include "platform/errors/state_error.h"
#include "support/live_list_fakes.h"
#include "support/virtual_time_test.h"

#include <QQuickItem>

#include <memory>
#include <optional>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

struct PreferencesStoreFake {
    NotificationPreferences stored;
    std::exception_ptr loadFailure;
    std::exception_ptr saveFailure;
    ReadGate saveGate;
    std::vector<std::pair<QString, NotificationPreferences>> written;
    int retries = 0;
};

// The shared pointer is taken by value so that the coroutine keeps the fake alive for as long as
// it runs. The user id is ignored: one document serves every user.
QCoro::Task<NotificationPreferences> loadPreferencesFake(std::shared_ptr<PreferencesStoreFake> store, QString)
{
    if (store->loadFailure)
        std::rethrow_exception(store->loadFailure);
    co_return store->stored;
}

QCoro::Task<void> savePreferencesFake(std::shared_ptr<PreferencesStoreFake> store, QString userId, NotificationPreferences preferences)
{
    // The gate comes before the failure check, so a test can hold a save, change the page's state
    // and only then let it succeed or fail. A failed save leaves both written and stored as they
    // were.
    auto passing = store->saveGate.pass();
    co_await passing;
    if (store->saveFailure)
        std::rethrow_exception(store->saveFailure);
    store->written.emplace_back(userId, preferences);
    store->stored = preferences;
}

class NotificationPreferencesControllerTest : public VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        makeController();
    }

    // Replaces the controller but keeps the store, the record and the page. Call it again for a
    // page opened anew.
    void makeController()
    {
        NotificationPreferencesController::Services dependencies;
        dependencies.load = [store = store](QString userId) { return loadPreferencesFake(store, std::move(userId)); };
        dependencies.save = [store = store](QString userId, NotificationPreferences preferences) {
            return savePreferencesFake(store, std::move(userId), preferences);
        };
        dependencies.currentUser = [this] { return user; };
        // A user who is neither a manager nor allowed to enter production stages has no settings
        // to show; the fixture's default user passes as a manager.
        dependencies.isSettingsAvailableFor = [](const AppUser &user) { return user.isManager() || user.enterProductionStages(); };
        dependencies.retryBlockedState = [store = store] { ++store->retries; };
        NotificationPreferencesController::Dependencies given;
        given.services = std::move(dependencies);
        given.effects = recordingSettingsEffects(record);
        controller = std::make_unique<NotificationPreferencesController>(std::move(given));
        controller->setView(&page);
    }

    std::vector<QString> snackTexts() const
    {
        std::vector<QString> texts;
        for (const auto &snack : record->snackBars)
            texts.push_back(snack.text);
        return texts;
    }

    std::optional<AppUser> user = AppUser("u1", "Ayşe", "a@x.com").copyWith({.isManager = true});
    std::shared_ptr<PreferencesStoreFake> store = std::make_shared<PreferencesStoreFake>();
    std::shared_ptr<SettingsEffectsRecord> record = std::make_shared<SettingsEffectsRecord>();
    QQuickItem page;
    std::unique_ptr<NotificationPreferencesController> controller;
};

} // namespace

TEST_F(NotificationPreferencesControllerTest, TurningASwitchOffAndOnAgainLeavesNoUnsavedChange)
{
    // One switch starts off, so the loop below tries both directions: off and back on for three
    // keys, on and back off for the other.
    store->stored = NotificationPreferences(true, false, true, true);
    ASSERT_TRUE(settlesTrue(controller->loadSettings()));
    EXPECT_EQ(controller->saved(), store->stored);
    EXPECT_EQ(controller->working(), store->stored);
    EXPECT_FALSE(controller->canSave());
    EXPECT_EQ(controller->visibleKeys(), (QVariantList{0, 1, 2, 3}));

    for (const NotificationPreferenceKey key : kNotificationPreferenceKeys) {
        const bool was = controller->working().valueFor(key);
        controller->setPreferenceLocal(!was, int(key));
        EXPECT_TRUE(controller->hasUnsavedChanges()) << int(key);
        EXPECT_TRUE(controller->canSave());
        EXPECT_EQ(controller->flags().at(int(key)).toBool(), !was);
        // Unsaved changes are a comparison with the saved copy and not a mark left by the edit, so
        // going back to the old value clears them.
        controller->setPreferenceLocal(was, int(key));
        EXPECT_FALSE(controller->hasUnsavedChanges()) << int(key);
        EXPECT_FALSE(controller->canSave()) << "the save button is disabled again";
    }
    controller->setPreferenceLocal(false, 7);
    EXPECT_FALSE(controller->hasChanges()) << "an unknown key changes nothing";
    EXPECT_FALSE(settlesTrue(controller->savePage())) << "nothing to save";
    EXPECT_TRUE(store->written.empty());
}

TEST_F(NotificationPreferencesControllerTest, ASaveWritesTheWorkingCopyShowsTheMessageAndLeaves)
{
    ASSERT_TRUE(settlesTrue(controller->loadSettings()));
    controller->setPreferenceLocal(false, NotificationPreferenceKey::OrderCompletions);
    user.reset(); // the page keeps the user it was opened for
    ASSERT_TRUE(settlesTrue(controller->savePage()));
    ASSERT_EQ(store->written.size(), 1u);
    EXPECT_EQ(store->written[0].first, "u1");
    // The default store has all switches on, and OrderCompletions is the fourth, so only the last
    // value is false.
    EXPECT_EQ(store->written[0].second, NotificationPreferences(true, true, true, false));
    EXPECT_EQ(controller->saved(), controller->working());
    EXPECT_FALSE(controller->hasChanges());
    EXPECT_EQ(snackTexts(), std::vector<QString>{translate("notifications_saved")});
    EXPECT_EQ(record->snackBars[0].type, AppSnackBarType::Info);
    EXPECT_EQ(record->leaves, std::vector<QQuickItem *>{&page});
    EXPECT_TRUE(record->failures.empty());
}

TEST_F(NotificationPreferencesControllerTest, AFailedSaveShowsItsAlertEvenAfterThePageHasGone)
{
    ASSERT_TRUE(settlesTrue(controller->loadSettings()));
    controller->setPreferenceLocal(false, NotificationPreferenceKey::Orders);
    store->saveFailure = std::make_exception_ptr(StateError("denied"));
    EXPECT_FALSE(settlesTrue(controller->savePage()));
    EXPECT_EQ(snackTexts(), std::vector<QString>{translate("notifications_save_failed")});
    EXPECT_EQ(record->snackBars[0].type, AppSnackBarType::Alert);
    EXPECT_TRUE(controller->hasUnsavedChanges()) << "the working copy stays";
    // A failed save must give the flag back, or the next save would be turned away as a second
    // one.
    EXPECT_FALSE(controller->isSaving());
    EXPECT_TRUE(record->leaves.empty());

    record->snackBars.clear();
    // Holds the second save halfway, so the page can go away while it is under way. saveFailure is
    // still set from above and takes effect once the gate opens.
    store->saveGate.close();
    TimedTask<bool> saving(controller->savePage());
    settleSettingsPage();
    EXPECT_TRUE(controller->isSaving());
    EXPECT_FALSE(settlesTrue(controller->savePage())) << "one save at a time";
    controller->markGone();
    store->saveGate.open();
    settleSettingsPage();
    ASSERT_TRUE(saving.finished());
    EXPECT_EQ(snackTexts(), std::vector<QString>{translate("notifications_save_failed")}) << "a lost save is not silent";
    EXPECT_TRUE(record->leaves.empty());

    // A success after the page has gone says nothing.
    makeController();
    ASSERT_TRUE(settlesTrue(controller->loadSettings()));
    // Both earlier saves failed, so the store still has Orders on and this counts as a change.
    controller->setPreferenceLocal(false, NotificationPreferenceKey::Orders);
    record->snackBars.clear();
    store->saveFailure = nullptr;
    store->saveGate.close();
    TimedTask<bool> quiet(controller->savePage());
    settleSettingsPage();
    controller->markGone();
    store->saveGate.open();
    settleSettingsPage();
    ASSERT_TRUE(quiet.finished());
    EXPECT_TRUE(record->snackBars.empty());
    EXPECT_TRUE(record->leaves.empty());
}

TEST_F(NotificationPreferencesControllerTest, AFailedLoadShowsItsAlertLeavesAndRetriesTheNetwork)
{
    struct Row {
        std::exception_ptr failure;
        QString key;
    };
    // A blocked connection gets its own message; another error, here a StateError, gets the
    // general one.
    const std::vector<Row> rows = {
        {std::make_exception_ptr(FirebaseConnectivityBlockedException()), "connectivity_database_unreachable_message"},
        {std::make_exception_ptr(StateError("down")), "login_error_firestore_unavailable"},
    };
    for (const Row &row : rows) {
        record->snackBars.clear();
        record->leaves.clear();
        store->loadFailure = row.failure;
        makeController();
        EXPECT_FALSE(settlesTrue(controller->loadSettings()));
        EXPECT_EQ(snackTexts(), std::vector<QString>{translate(row.key)});
        EXPECT_EQ(record->leaves, std::vector<QQuickItem *>{&page});
        EXPECT_FALSE(controller->isLoading());
    }
    // One per row: the store is shared by both controllers, so its count adds up.
    EXPECT_EQ(store->retries, 2);
}

TEST_F(NotificationPreferencesControllerTest, WithoutAUserOrCategoriesThePageLeavesAtOnce)
{
    // The first has no user at all; the second is neither a manager nor in production stages, so
    // no category is available. Both end the same way, without a message.
    for (const std::optional<AppUser> &who : {std::optional<AppUser>(), std::optional<AppUser>(AppUser("u2", "Ali", "b@x.com"))}) {
        record->leaves.clear();
        user = who;
        makeController();
        EXPECT_FALSE(settlesTrue(controller->loadSettings()));
        EXPECT_EQ(record->leaves, std::vector<QQuickItem *>{&page});
        EXPECT_TRUE(record->snackBars.empty());
        EXPECT_FALSE(controller->isLoaded());
    }
}
