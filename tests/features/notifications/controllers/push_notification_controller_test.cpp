/*
 * Tests the removal of a device's push token at sign-out against the test database, and the fixed
 * answers the desktop gives about notification permission. controllerFor() builds a controller
 * whose user, cloud state and tenant come from the test's arguments, while the device id is
 * "device-1" and each read of it is counted. Tests of the removal write two tokens of user u1
 * through admin, run deleteTokenIfNeeded() to its end and then look through admin at which
 * documents are left.
 */
#include "features/notifications/controllers/notification_permission_prompt_controller.h"
#include "features/notifications/controllers/push_notification_controller.h"

#include "core/hooks/auth_session_hooks.h"
#include "platform/cloud/cloud_test_support.h"

#include <memory>
#include <string>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const QString kPushTokenPath = QStringLiteral("companies/c1/users/u1/notification_tokens/device-1");
const QString kOtherPushTokenPath = QStringLiteral("companies/c1/users/u1/notification_tokens/device-2");

class PushNotificationControllerTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        seedAndSignInOneMember();
    }

    std::unique_ptr<PushNotificationController> controllerFor(const QString &userId, bool cloud = true, bool resolved = true)
    {
        PushNotificationController::Dependencies dependencies;
        // A local copy of the shared pointer, so that the lambda owns the connection itself and
        // does not reach it through the fixture.
        std::shared_ptr<CloudDatabase> connection = database;
        dependencies.tokens = PushTokenService([connection, resolved]() -> std::optional<FirestorePathResolver> {
            // nullopt stands for an unresolved tenant, so the token service has no company path to
            // delete under.
            if (!resolved)
                return std::nullopt;
            return FirestorePathResolver(connection, QStringLiteral("c1"), QStringLiteral("modular_tank"));
        });
        dependencies.currentUserId = [userId] { return userId; };
        dependencies.cloudAvailable = [cloud] { return cloud; };
        // The count shows how far a deletion got before it gave up. The lambda captures the
        // fixture, so a controller must not outlive its test.
        dependencies.deviceId = [this]() -> QCoro::Task<QString> {
            ++deviceIdReads;
            co_return QStringLiteral("device-1");
        };
        return std::make_unique<PushNotificationController>(std::move(dependencies));
    }

    void seedTokens()
    {
        CloudWriteBatch seed;
        seed.set(kPushTokenPath, {{"token", "abc"}}).set(kOtherPushTokenPath, {{"token", "def"}});
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    bool exists(const QString &path) { return valueOf(admin->get(path)).exists; }

    int deviceIdReads = 0;
};

} // namespace

TEST_F(PushNotificationControllerTest, SignOutDeletesOnlyThisDevicesTokenOfTheSignedInUser)
{
    seedTokens();
    // The temporary controller lives until the end of this statement, so it is still there while
    // run() drives its task.
    run(controllerFor("u1")->deleteTokenIfNeeded());
    EXPECT_FALSE(exists(kPushTokenPath));
    EXPECT_TRUE(exists(kOtherPushTokenPath)) << "another installation's token stays";

    // The document is gone now: deleting it again is no failure.
    EXPECT_NO_THROW(run(controllerFor("u1")->deleteTokenIfNeeded()));
}

TEST_F(PushNotificationControllerTest, NothingIsDeletedWithoutAUserTheCloudOrATenant)
{
    seedTokens();
    struct Row {
        std::string name;
        QString userId;
        bool cloud;
        bool resolved;
        int deviceIdReads;
    };
    // The last column is the number of device id reads. Without a user or the cloud the deletion
    // ends before it asks for the id (0), while a missing tenant shows up only after that read
    // (1).
    const std::vector<Row> rows = {
        {"no user", QString(), true, true, 0},
        {"no cloud", "u1", false, true, 0},
        {"no tenant", "u1", true, false, 1},
    };
    for (const Row &row : rows) {
        deviceIdReads = 0;
        run(controllerFor(row.userId, row.cloud, row.resolved)->deleteTokenIfNeeded());
        EXPECT_TRUE(exists(kPushTokenPath)) << row.name;
        EXPECT_EQ(deviceIdReads, row.deviceIdReads) << row.name;
    }
}

TEST_F(PushNotificationControllerTest, AFailedDeletionDoesNotStopTheSignOut)
{
    seedTokens();
    // The error ends inside deleteTokenIfNeeded(): the caller sees no exception, and the token
    // stays stored.
    backend->faults().failNext(kPushTokenPath, "unavailable");
    EXPECT_NO_THROW(run(controllerFor("u1")->deleteTokenIfNeeded()));
    EXPECT_TRUE(exists(kPushTokenPath));
}

TEST_F(PushNotificationControllerTest, TheDesktopNeverAsksForPermissionOrShowsTheBanner)
{
    auto controller = controllerFor("u1");
    EXPECT_EQ(run(controller->getAuthorizationStatus()), NotificationAuthorizationStatus::NotDetermined);
    EXPECT_FALSE(run(controller->hasOsPermission()));
    controller->reset();
    EXPECT_FALSE(controller->isInitialized());
    EXPECT_FALSE(controller->isListening());

    // The prompt reaches the controller through a function returning a reference, so the
    // controller has to be declared first and live longer.
    const NotificationPermissionPromptController prompt([&controller]() -> PushNotificationController & { return *controller; });
    // A manager and a member without flags get the same answer, so the role plays no part here.
    for (const AppUser &user : {AppUser("u1", "Ayşe", "a@x.com").copyWith({.isManager = true}), AppUser("u2", "Ali", "b@x.com")})
        EXPECT_FALSE(run(prompt.shouldShowSettingsBanner(user))) << user.id().toStdString();
    EXPECT_FALSE(run(prompt.shouldOpenSystemSettingsForEnableAction()));
    EXPECT_NO_THROW(run(prompt.requestPermissionFromBanner()));
}

TEST(PushNotificationSessionHooksTest, SignOutStepsAreRegistered)
{
    AuthSessionHooks hooks;
    PushNotificationController::registerSessionHooks(hooks);
    // Only the presence of the two steps is checked; neither is called.
    EXPECT_TRUE(hooks.deletePushToken);
    EXPECT_TRUE(hooks.resetPushNotifications);
}
