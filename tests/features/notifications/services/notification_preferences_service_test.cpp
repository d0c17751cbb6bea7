/*
 * Covers loading, saving and watching one user's notification flags, kept in a single cloud
 * document. Tests seed and inspect the raw document through `admin` and compare it with what the
 * service gives back. Watching has two steps: watch() yields an optional stream, and calling that
 * stream with handlers starts a subscription that runs until cancel(). Listener results need
 * events and clock time to arrive, so the waits call advance() inside their conditions.
 */
#include "features/notifications/services/notification_preferences_service.h"

#include "platform/cloud/cloud_test_support.h"
#include "platform/errors/state_error.h"
#include "platform/errors/type_error.h"

#include <optional>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Has to name the same company as the resolver in service() and the same user id, u1, as the
// calls, or seeding and reading would miss the service's document.
const QString kPreferencesDocumentPath = QStringLiteral("companies/c1/users/u1/notification_preferences/global");

class NotificationPreferencesServiceTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        seedAndSignInOneMember();
    }

    // With `resolved` false the resolver yields nothing, which plays the part of a missing tenant.
    // The lambda owns a copy of the database pointer instead of capturing the fixture, and the
    // second callback is a coroutine that finishes immediately.
    NotificationPreferencesService service(bool resolved = true)
    {
        std::shared_ptr<CloudDatabase> connection = database;
        return NotificationPreferencesService(
            [connection, resolved]() -> std::optional<FirestorePathResolver> {
                if (!resolved)
                    return std::nullopt;
                return FirestorePathResolver(connection, QStringLiteral("c1"), QStringLiteral("modular_tank"));
            },
            []() -> QCoro::Task<void> { co_return; });
    }

    CloudMap stored() { return valueOf(admin->get(kPreferencesDocumentPath)).data; }

    // The first event pass lets queued work run before the clock moves, and the second handles
    // what the extra second made due.
    void advance()
    {
        processEvents();
        clock->advance(std::chrono::milliseconds(1000));
        processEvents();
    }
};

} // namespace

TEST_F(NotificationPreferencesServiceTest, AMissingDocumentOrTenantIsEverythingOn)
{
    EXPECT_EQ(run(service().load("u1")), NotificationPreferences());
    EXPECT_EQ(run(service(false).load("u1")), NotificationPreferences());
    // Without a tenant a load falls back to the defaults, but a watch has no document to follow
    // and so gives no stream.
    EXPECT_FALSE(run(service(false).watch("u1")).has_value());
}

TEST_F(NotificationPreferencesServiceTest, ANonBooleanFlagFailsTheLoadAndReachesTheWatchAsAnError)
{
    // A text where a boolean belongs: the load must throw rather than treat "yes" as on or fall
    // back to the default.
    ASSERT_EQ(codeOf(admin->set(kPreferencesDocumentPath, {{"orders", "yes"}})), QString());
    EXPECT_THROW(run(service().load("u1")), TypeError);

    // The service is a temporary that is gone after this statement, so the stream has to work
    // without it.
    const std::optional<NotificationPreferencesService::Stream> stream = run(service().watch("u1"));
    ASSERT_TRUE(stream);
    std::vector<NotificationPreferences> records;
    int errors = 0;
    NotificationPreferencesService::Subscription subscription = (*stream)(
        [&](const NotificationPreferences &record) { records.push_back(record); }, [&](std::exception_ptr) { ++errors; });
    ASSERT_TRUE(waitUntil([&] {
        advance();
        return errors > 0;
    }));
    // The faulty document reaches the error handler alone; no default record is delivered in its
    // place.
    EXPECT_TRUE(records.empty());
    run(subscription.cancel());
}

TEST_F(NotificationPreferencesServiceTest, SaveMergesTheFlagsAndTheServerTimeAndKeepsOtherKeys)
{
    ASSERT_EQ(codeOf(admin->set(kPreferencesDocumentPath, {{"legacy", "kept"}, {"orders", true}})), QString());
    // The arguments are, in order, orders, orderRevisions, productionStages and orderCompletions,
    // as the checks below show. `orders` was seeded as true, so reading false proves an overwrite,
    // while "legacy" proves a merge.
    run(service().save("u1", NotificationPreferences(false, true, false, true)));

    const CloudMap document = stored();
    EXPECT_EQ(document.value("legacy").toText(), "kept");
    EXPECT_FALSE(document.value("orders").toBool());
    EXPECT_TRUE(document.value("orderRevisions").toBool());
    EXPECT_FALSE(document.value("productionStages").toBool());
    EXPECT_TRUE(document.value("orderCompletions").toBool());
    EXPECT_TRUE(document.value("updatedAt").isTimestamp());
    EXPECT_EQ(run(service().load("u1")), NotificationPreferences(false, true, false, true));

    // Loading tolerates a missing tenant, but a save would lose the user's choice silently, so it
    // throws.
    EXPECT_THROW(run(service(false).save("u1", NotificationPreferences())), StateError) << "no tenant, no save";
}

TEST_F(NotificationPreferencesServiceTest, TheWatchFollowsTheDocumentUntilCancelled)
{
    const std::optional<NotificationPreferencesService::Stream> stream = run(service().watch("u1"));
    ASSERT_TRUE(stream);
    std::vector<NotificationPreferences> records;
    // The error handler is left empty, since this test expects records only.
    NotificationPreferencesService::Subscription subscription =
        (*stream)([&](const NotificationPreferences &record) { records.push_back(record); }, {});
    ASSERT_TRUE(waitUntil([&] {
        advance();
        return !records.empty();
    }));
    EXPECT_EQ(records.back(), NotificationPreferences()) << "no document yet";

    run(service().save("u1", NotificationPreferences(true, true, true, false)));
    ASSERT_TRUE(waitUntil([&] {
        advance();
        // back() is valid here because the wait above ended with at least one record.
        return records.back() == NotificationPreferences(true, true, true, false);
    }));

    run(subscription.cancel());
    // Counted after the cancellation has completed, so records delivered before it do not matter.
    // The save and the two rounds that follow give a late delivery the chance to show itself.
    const std::size_t seen = records.size();
    run(service().save("u1", NotificationPreferences(false, false, false, false)));
    advance();
    advance();
    EXPECT_EQ(records.size(), seen) << "nothing after the cancellation";
}
