/*
 * Exercises the live watch on a member's inbox and the parsing of single inbox documents. Entries
 * are written through `admin`, and the watch reads the same collection through `database`, keeping
 * those whose createdAt lies after a given start. Writer and watcher meet because both take the
 * collection path from scope().
 */
#include "features/notifications/services/desktop_notification_inbox_service.h"

#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"
#include "support/coroutines.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

CloudMap inboxEntry(const char *orderId, CloudTimestamp createdAt)
{
    return CloudMap{{"type", "order_created"}, {"companyId", "c1"}, {"route", "order_detail"}, {"orderId", orderId}, {"createdAt", createdAt}};
}

class DesktopNotificationInboxServiceTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        seedAndSignInOneMember();
    }

    // Company c1 and user u1 must agree with the member signed in by SetUp and with the companyId
    // inside the entries.
    FirestorePathResolver scope() const { return FirestorePathResolver(database, QStringLiteral("c1"), QStringLiteral("modular_tank")); }
    QString entryPath(const char *id) const { return scope().notificationInboxCollection(QStringLiteral("u1")) + '/' + id; }
};

} // namespace

TEST_F(DesktopNotificationInboxServiceTest, onlyEntriesCreatedAfterTheStartReachTheListener)
{
    const CloudTimestamp start(clock->nowMicrosecondsSinceEpoch());
    CloudWriteBatch seed;
    // The three entries sit one microsecond before, exactly at and one microsecond after the
    // start, so a comparison that included the start itself would let "at" through.
    seed.set(entryPath("before"), inboxEntry("o0", CloudTimestamp(start.microsecondsSinceEpoch() - 1)))
        .set(entryPath("at"), inboxEntry("o1", start))
        .set(entryPath("after"), inboxEntry("o2", CloudTimestamp(start.microsecondsSinceEpoch() + 1)));
    run(admin->commit(seed));

    QStringList added;
    const CloudListenerRegistration registration = DesktopNotificationInboxService::watchNewEntriesIn(
        scope(), start, QStringLiteral("u1"), [&added](const CloudQuerySnapshot &snapshot) {
            // Ids are gathered from each change whatever its kind, so a repeated change to one
            // entry would show up as an extra id.
            for (const CloudDocumentChange &change : snapshot.changes)
                added.append(change.document.id);
        });
    ASSERT_TRUE(waitUntil([&] { return !added.isEmpty(); }));
    EXPECT_EQ(added, QStringList{QStringLiteral("after")}) << "an entry at or before the start is never shown";

    // Stamped five seconds after the start although the clock moves by one: the stored createdAt
    // decides, not the time of writing.
    run(admin->set(entryPath("later"), inboxEntry("o3", CloudTimestamp(start.microsecondsSinceEpoch() + 5'000'000))));
    clock->advance(1s);
    ASSERT_TRUE(waitUntil([&] {
        // Events are pumped inside the condition, so the listener can run between checks.
        processEvents();
        return added.size() == 2;
    }));
    EXPECT_EQ(added.last(), QStringLiteral("later"));
}

TEST_F(DesktopNotificationInboxServiceTest, parsesDocumentsWithData)
{
    struct Case {
        const char *name;
        CloudDocumentSnapshot document;
        bool parses;
    };
    // Left as constructed: it stands for a document that does not exist.
    CloudDocumentSnapshot missing;
    CloudDocumentSnapshot entry;
    entry.exists = true;
    entry.data = inboxEntry("o1", CloudTimestamp(1));
    // The bad entries are copies of the good one with a single field changed, so a rejection can
    // come from that field alone.
    CloudDocumentSnapshot numberType = entry;
    numberType.data.insert("type", 4);
    CloudDocumentSnapshot unknownRoute = entry;
    unknownRoute.data.insert("route", "order_list");
    const Case cases[] = {
        {"no document", missing, false},
        {"an entry", entry, true},
        {"a number as type", numberType, false},
        {"an unknown route", unknownRoute, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DesktopNotificationInboxService::parseDocument(c.document).has_value(), c.parses) << c.name;
}
