/*
 * Runs the announcement services against a test cloud database and checks both what callers
 * receive and what ends up stored. The fixture seeds a company through the admin connection, signs
 * in as its manager and builds services whose user and company come from small functions, so each
 * test picks its own caller. Documents are stored directly by admin, after which the service's
 * streams and delivery wait must react to them. Time in the service comes from the fixture's
 * clock, which moves when a test advances it, while waitUntil and QTest::qWait spend real time so
 * that pending callbacks can run.
 */
#include "features/announcements/services/announcement_read_service.h"
#include "features/announcements/services/announcement_service.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/errors/state_error.h"
#include "platform/errors/timeout_error.h"

#include <gtest/gtest.h>

#include <QSet>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

using namespace std::chrono_literals;

// What a started wait ended with.
struct AnnouncementWaitOutcome {
    // Set last on both the success and the failure path, so once it reads true, record or failure
    // has already been filled in.
    bool done = false;
    std::optional<CompanyAnnouncement> record;
    std::exception_ptr failure;
};

// The parameters are taken by value because a coroutine outlives the call that starts it: its
// frame needs its own copies of the service and the id, and shares the outcome with the test that
// polls it. Catching every exception here lets the test look at a failure without awaiting the
// task.
QCoro::Task<void> recordAnnouncementWait(AnnouncementService service, QString id, std::shared_ptr<AnnouncementWaitOutcome> outcome)
{
    try {
        auto waiting = service.waitForDeliveryComplete(id);
        outcome->record = co_await waiting;
    } catch (...) {
        outcome->failure = std::current_exception();
    }
    outcome->done = true;
}

// Company c1 with the manager "boss" and the member u1, on the open company collections.
class AnnouncementServiceTest : public CloudDatabaseTest {
protected:
    // The base set-up comes first because it provides the connections used here. The seed is
    // committed by admin before anyone signs in, and an empty code means the commit succeeded.
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        seed.set("global_users/boss", {{"companyId", "c1"}, {"email", "boss@x.com"}, {"isActive", true}})
            .set("companies/c1/users/boss", {{"name", "Boss"}, {"email", "boss@x.com"}, {"isManager", true}});
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
        signInAs("boss");
    }

    // Builds a service for the given caller, where nullopt stands for nobody signed in. With
    // withCompany false the scope function yields no path resolver, which is how the service
    // learns that there is no company.
    AnnouncementService serviceAs(std::optional<AppUser> user, bool withCompany = true)
    {
        // Copied into a local so that the scope function shares ownership of the connection
        // instead of capturing the fixture.
        std::shared_ptr<CloudDatabase> connection = database;
        AnnouncementService::Dependencies dependencies;
        dependencies.currentUser = [user] { return user; };
        dependencies.scope = [connection, withCompany]() -> std::optional<FirestorePathResolver> {
            if (!withCompany)
                return std::nullopt;
            return FirestorePathResolver(connection, QStringLiteral("c1"), QStringLiteral("modular_tank"));
        };
        return AnnouncementService(dependencies);
    }

    static AppUser boss() { return AppUser("boss", "Boss", "boss@x.com").copyWith({.isManager = true}); }

    // Leaves status and creation time unset, so the values found in a created document must come
    // from the service or from the defaults of the record.
    static CompanyAnnouncement composed(const QString &id)
    {
        CompanyAnnouncement::Fields fields;
        fields.id = id;
        fields.title = QStringLiteral("Title ") + id;
        fields.body = QStringLiteral("Body");
        fields.sentByUserId = QStringLiteral("boss");
        fields.sentByDisplayName = QStringLiteral("Boss");
        return CompanyAnnouncement(fields);
    }

    // Writes past the service, which lets tests plant final statuses and unreadable fields. A
    // failed ASSERT leaves only this helper, so the calling test carries on after it.
    void store(const QString &id, const CloudMap &data)
    {
        ASSERT_EQ(codeOf(admin->set(QStringLiteral("companies/c1/announcements/") + id, data)), QString());
    }

    std::vector<CloudDocumentSnapshot> storedAnnouncements()
    {
        return valueOf(admin->query(CloudQuery(QStringLiteral("companies/c1/announcements")))).documents;
    }

    static QStringList idsOf(const AnnouncementService::Announcements &records)
    {
        QStringList ids;
        for (const CompanyAnnouncement &record : records)
            ids.append(record.id());
        return ids;
    }
};

TEST_F(AnnouncementServiceTest, OnlyRootUsersAndManagersCreate)
{
    const AppUser member("u1", "Ayşe", "a@x.com");
    const AppUser root = AppUser("r", "Root", "r@x.com").copyWith({.isRoot = true});
    // Nobody signed in and an ordinary member must be refused alike, with the same message.
    for (const std::optional<AppUser> &refused : {std::optional<AppUser>(), std::optional<AppUser>(member)}) {
        try {
            run(serviceAs(refused).createAnnouncement(composed("a1")));
            // Reached only when no exception was thrown; without it a service that lets everyone
            // create would pass this loop unnoticed.
            ADD_FAILURE() << "created";
        } catch (const StateError &error) {
            EXPECT_EQ(error.message(), AnnouncementService::kPermissionDeniedMessage);
        }
    }
    // Checked before the permitted calls below, while the collection must still be empty: a
    // refusal may not leave a document behind.
    EXPECT_TRUE(storedAnnouncements().empty());

    // Moved off its starting value so that createdAt has to be read from the clock at the time of
    // the call. Nothing advances it again before the comparison below.
    clock->advance(1234ms);
    run(serviceAs(boss()).createAnnouncement(composed("a1")));
    run(serviceAs(root).createAnnouncement(composed("a2")));
    const CloudDocumentSnapshot stored = valueOf(admin->get("companies/c1/announcements/a1"));
    ASSERT_TRUE(stored.exists);
    // Comparing lists covers the order of the keys as well as their names, so an added, missing or
    // moved field fails here.
    EXPECT_EQ(stored.data.keys(), QStringList({"id", "title", "body", "status", "sentByUserId", "sentByDisplayName", "createdAt",
                                               "targeting", "schemaVersion"}));
    EXPECT_EQ(stored.data.value("createdAt").toTimestamp().microsecondsSinceEpoch(), clock->nowMicrosecondsSinceEpoch())
        << "the clock's time, as a cloud timestamp";
    EXPECT_EQ(stored.data.value("status").toText(), "pending");
}

TEST_F(AnnouncementServiceTest, TheDeliveryWaitEndsWithAFinalStatusOrAfterNinetySeconds)
{
    // Already final before the wait begins, so no later change is needed to end it. A failed
    // delivery is returned as a record and not thrown.
    store("done", {{"status", "failed"}, {"failureReason", "send_interval_not_elapsed"}});
    const CompanyAnnouncement done = run(serviceAs(boss()).waitForDeliveryComplete("done"));
    EXPECT_EQ(done.status(), AnnouncementSendStatus::Failed);

    store("slow", {{"status", "pending"}});
    auto slow = std::make_shared<AnnouncementWaitOutcome>();
    auto waitingSlow = recordAnnouncementWait(serviceAs(boss()), "slow", slow);
    // Gives the wait real time to begin before the clock jumps; time advanced earlier would not
    // count towards its ninety seconds.
    QTest::qWait(50);
    clock->advance(89s);
    QTest::qWait(20);
    EXPECT_FALSE(slow->done);
    // 89 s left the wait open, and this last second makes it 90 s, which must end it with
    // TimeoutError.
    clock->advance(1s);
    ASSERT_TRUE(waitUntil([&] { return slow->done; }));
    ASSERT_TRUE(slow->failure);
    EXPECT_THROW(std::rethrow_exception(slow->failure), TimeoutError);

    store("served", {{"status", "pending"}});
    auto served = std::make_shared<AnnouncementWaitOutcome>();
    auto waitingServed = recordAnnouncementWait(serviceAs(boss()), "served", served);
    QTest::qWait(50);
    // A changed document alone does not end the wait: the status is still pending, although the
    // recipient count is new.
    store("served", {{"status", "pending"}, {"resolvedRecipientCount", 2}});
    QTest::qWait(20);
    EXPECT_FALSE(served->done) << "still pending";
    store("served", {{"status", "partial"}, {"deliveredDeviceCount", 5}});
    ASSERT_TRUE(waitUntil([&] { return served->done; }));
    ASSERT_TRUE(served->record);
    EXPECT_EQ(served->record->status(), AnnouncementSendStatus::Partial);
    EXPECT_EQ(served->record->deliveredDeviceCount(), 5);
}

TEST_F(AnnouncementServiceTest, ListsFilterOrderAndLeaveUnreadableDocumentsOut)
{
    // By createdAt the order is pending 4000, new 3000, broken 2500, failed 2000, old 1000. By
    // sentAt it is failed 6000, old 5000, broken 4500, new 4000, so the two lists order "old" and
    // "new" differently and a mixed-up sort field shows.
    store("old", {{"status", "sent"}, {"createdAt", CloudTimestamp(1000)}, {"sentAt", CloudTimestamp(5000)},
                  {"resolvedRecipientUids", CloudArray{"u1"}}});
    store("new", {{"status", "partial"}, {"createdAt", CloudTimestamp(3000)}, {"sentAt", CloudTimestamp(4000)},
                  {"resolvedRecipientUids", CloudArray{"u1", "u9"}}});
    store("pending", {{"status", "pending"}, {"createdAt", CloudTimestamp(4000)}, {"resolvedRecipientUids", CloudArray{"u1"}}});
    store("failed", {{"status", "failed"}, {"createdAt", CloudTimestamp(2000)}, {"sentAt", CloudTimestamp(6000)},
                     {"resolvedRecipientUids", CloudArray{"u1"}}});
    // The numeric title makes this document unreadable. Its times would place it in the middle of
    // both lists, so leaving it out must not disturb its neighbours.
    store("broken", {{"status", "sent"}, {"title", 42}, {"createdAt", CloudTimestamp(2500)}, {"sentAt", CloudTimestamp(4500)},
                     {"resolvedRecipientUids", CloudArray{"u1"}}});

    // Empty until the first callback, which keeps "not called yet" apart from a call with an empty
    // list. Both are declared before the registrations, so they outlive them.
    std::optional<AnnouncementService::Announcements> history;
    std::optional<AnnouncementService::Announcements> inbox;
    int errors = 0;
    const AnnouncementService service = serviceAs(boss());
    CloudListenerRegistration historyQuery = service.streamAdminAnnouncements(
        [&](const AnnouncementService::Announcements &records) { history = records; }, [&](std::exception_ptr) { ++errors; });
    CloudListenerRegistration inboxQuery = service.streamInboxAnnouncements(
        "u1", [&](const AnnouncementService::Announcements &records) { inbox = records; }, [&](std::exception_ptr) { ++errors; });
    ASSERT_TRUE(waitUntil([&] { return history && inbox; }));
    EXPECT_EQ(idsOf(*history), QStringList({"pending", "new", "failed", "old"})) << "newest createdAt first, the unreadable one left out";
    EXPECT_EQ(idsOf(*inbox), QStringList({"old", "new"})) << "sent and partial only, newest sentAt first";
    // An unreadable document is skipped silently and must not reach the error callback.
    EXPECT_EQ(errors, 0);

    // The open inbox query has to pick this up by itself: the new status admits the record, and
    // sentAt 7000 puts it ahead of "old" at 5000.
    store("pending", {{"status", "sent"}, {"createdAt", CloudTimestamp(4000)}, {"sentAt", CloudTimestamp(7000)},
                      {"resolvedRecipientUids", CloudArray{"u1"}}});
    ASSERT_TRUE(waitUntil([&] { return inbox->size() == 3; }));
    EXPECT_EQ(idsOf(*inbox).front(), "pending");
}

TEST_F(AnnouncementServiceTest, TheNewestPauseStartIsTheEarlierOfBothTimes)
{
    std::vector<std::optional<CloudTimestamp>> starts;
    const AnnouncementService service = serviceAs(boss());
    CloudListenerRegistration latest = service.streamLatestAnnouncementCreatedAt(
        [&](const std::optional<CloudTimestamp> &start) { starts.push_back(start); }, {});
    // An empty collection must still produce a call, carrying no value, so that a listener can
    // tell "no pause" from "still loading".
    ASSERT_TRUE(waitUntil([&] { return !starts.empty(); }));
    EXPECT_EQ(starts.back(), std::nullopt) << "no announcements";

    // A device clock a year ahead: the commit time counts.
    const CloudTimestamp ahead(clock->nowMicrosecondsSinceEpoch() + 365LL * 24 * 3600 * 1000000);
    store("ahead", {{"createdAt", ahead}});
    ASSERT_TRUE(waitUntil([&] { return starts.back().has_value(); }));
    EXPECT_LT(*starts.back(), ahead);
    const CloudDocumentSnapshot stored = valueOf(admin->get("companies/c1/announcements/ahead"));
    // Of the device's createdAt and the commit time of the document, the earlier one is reported,
    // here the commit time.
    EXPECT_EQ(*starts.back(), stored.createTime);
}

// An empty value adds 1 and a filled one adds 100, so a total of exactly 1 proves both a single
// call and an empty value. Two empty calls would give 2.
TEST_F(AnnouncementServiceTest, WithoutACompanyEveryStreamGivesItsEmptyValueOnce)
{
    const AnnouncementService service = serviceAs(boss(), false);
    int lists = 0;
    int values = 0;
    int times = 0;
    CloudListenerRegistration a = service.streamAdminAnnouncements(
        [&](const AnnouncementService::Announcements &records) { lists += records.empty() ? 1 : 100; }, {});
    CloudListenerRegistration b = service.streamAnnouncement("x", [&](const std::optional<CompanyAnnouncement> &v) { values += v ? 100 : 1; }, {});
    CloudListenerRegistration c = service.streamLatestAnnouncementCreatedAt([&](const std::optional<CloudTimestamp> &t) { times += t ? 100 : 1; }, {});
    ASSERT_TRUE(waitUntil([&] { return lists && values && times; }));
    // Leaves time for a second callback to arrive, which the totals below would then reveal.
    QTest::qWait(20);
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(values, 1);
    EXPECT_EQ(times, 1);
    // Streams answer quietly without a company, but creating must throw even for a manager, since
    // there is nowhere to write.
    EXPECT_THROW(run(service.createAnnouncement(composed("a1"))), StateError);
}

TEST_F(AnnouncementServiceTest, ReadMarksAreWrittenOncePerAnnouncement)
{
    std::shared_ptr<CloudDatabase> connection = database;
    // The read service needs only the scope function; the user id is handed over with each call.
    const AnnouncementReadService reads([connection]() -> std::optional<FirestorePathResolver> {
        return FirestorePathResolver(connection, QStringLiteral("c1"), QStringLiteral("modular_tank"));
    });
    std::vector<QSet<QString>> seen;
    CloudListenerRegistration marks = reads.streamReadAnnouncementIds("boss", [&](const QSet<QString> &ids) { seen.push_back(ids); }, {});
    ASSERT_TRUE(waitUntil([&] { return !seen.empty(); }));
    EXPECT_TRUE(seen.back().isEmpty());
    // The result is not awaited, so the test learns of the write through the stream.
    reads.markRead("a1", "boss");
    ASSERT_TRUE(waitUntil([&] { return seen.back().contains("a1"); }));
    reads.markRead("a1", "boss");
    QTest::qWait(50);
    EXPECT_EQ(seen.back(), QSet<QString>({"a1"}));
    // The announcement id is also the document id below the user, so marking the same announcement
    // again addresses the same document.
    const CloudDocumentSnapshot mark = valueOf(admin->get("companies/c1/users/boss/announcement_reads/a1"));
    EXPECT_EQ(mark.data.value("announcementId").toText(), "a1");
    EXPECT_TRUE(mark.data.value("readAt").isTimestamp());
}

} // namespace
