/*
 * Runs the server module's announcement delivery inside the test database and checks what it
 * leaves behind: status and counts on the announcement, and one inbox entry for each recipient. A
 * test writes a pending announcement, either with send() under the rules or through admin past
 * them. settle() then moves virtual time until the trigger events are worked off, and only after
 * that are the results read. The five-minute interval spans announcements, so tests with several
 * deliveries move the clock on between them.
 */
#include "core/app/cloud_server_side.h"
#include "core/models/global_user.h"
#include "features/announcements/server/announcement_delivery.h"
#include "features/announcements/models/announcement_targeting.h"
#include "features/announcements/utils/announcement_recipient_estimator.h"
#include "features/auth/models/app_user.h"
#include "features/auth/server/company_member_standing.h"
#include "platform/cloud/cloud_query.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/cloud/embedded/trigger_outbox.h"

#include <QSet>
#include <QSysInfo>
#include <QTest>

#include <chrono>
#include <exception>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// Given to the server module and also seeded as the address of the member "root"; the two must
// match for that member to be the root user.
const QString kDeliveryRootEmail = QStringLiteral("root@example.com");

QString deliveryAnnouncementPath(const QString &id)
{
    return QStringLiteral("companies/c1/announcements/") + id;
}

// The unused lists are stored as null and not left out, the same shape that
// AnnouncementTargeting::toFirestore() writes.
CloudMap deliveryTargetingAll()
{
    return {{"mode", "all"}, {"userIds", nullptr}, {"permissions", nullptr}};
}

CloudMap deliveryTargetingUsers(const QStringList &ids)
{
    CloudArray array;
    for (const QString &id : ids)
        array.emplace_back(id);
    return {{"mode", "users"}, {"userIds", array}, {"permissions", nullptr}};
}

CloudMap deliveryTargetingPermissions(const QStringList &keys)
{
    CloudArray array;
    for (const QString &key : keys)
        array.emplace_back(key);
    return {{"mode", "permissions"}, {"userIds", nullptr}, {"permissions", array}};
}

// The document the compose form writes, in its key order.
CloudMap deliveryCreated(const QString &id, const QString &sender, const CloudMap &targeting, const QString &title = QStringLiteral("Maintenance"),
                 const QString &body = QStringLiteral("The line stops on Friday."))
{
    // createdAt is one fixed instant for all documents. The gap between two sends therefore exists
    // only on the test clock and cannot be read from this field.
    return {{"id", id},
            {"title", title},
            {"body", body},
            {"status", "pending"},
            {"sentByUserId", sender},
            {"sentByDisplayName", QStringLiteral("Member ") + sender},
            {"createdAt", CloudTimestamp(1'780'000'000'000'000)},
            {"targeting", targeting},
            {"schemaVersion", 1}};
}

// A value that is no list gives an empty result, so a missing recipient list shows up as a
// difference in the caller's comparison.
QStringList deliveryTexts(const CloudValue &value)
{
    QStringList found;
    if (value.isArray()) {
        for (const CloudValue &element : value.toArray())
            found.append(element.toText());
    }
    return found;
}

// Drops order and duplicates. A recipient listed twice would go unnoticed here, which is why the
// stored counts are checked as well.
QSet<QString> deliverySet(const QStringList &list)
{
    return QSet<QString>(list.begin(), list.end());
}

// Awaits a task to its end while virtual time runs on.
QCoro::Task<void> deliveryRunEnd(QCoro::Task<void> task, bool &done, std::exception_ptr &failure)
{
    // done and failure refer to the caller's variables, so the caller has to wait for done before
    // it returns. done is set after an exception too; otherwise that wait would run until it gives
    // up.
    try {
        co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    done = true;
}

// Company c1 under the application's server side: "root" (the deployment's root address), the
// managers "m1" and "m2", "orderer" (createOrders), "stager" (enterProductionStages), "quoter"
// (createQuotes), "gone" (switched off in its global user entry); "intruder" is c2's manager.
class AnnouncementServerSideTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        module = cloudServerSide(kDeliveryRootEmail);
        // Reopening attaches the server module, so the sends of the tests meet its triggers.
        reopen(module);
        CloudWriteBatch seed;
        seed.set("companies/c1", {{"companyId", "c1"}}).set("companies/c2", {{"companyId", "c2"}});
        addMember(seed, "root", "c1", {}, kDeliveryRootEmail);
        addMember(seed, "m1", "c1", {.isManager = true});
        addMember(seed, "m2", "c1", {.isManager = true});
        addMember(seed, "orderer", "c1", {.createOrders = true});
        addMember(seed, "stager", "c1", {.enterProductionStages = true});
        addMember(seed, "quoter", "c1", {.createQuotes = true});
        addMember(seed, "gone", "c1", {.createOrders = true});
        addMember(seed, "intruder", "c2", {.isManager = true});
        // Comes after addMember() in the same batch, because the set there writes isActive as true
        // and would undo this. The member keeps its createOrders flag, so only the switch can keep
        // it from being a recipient.
        seed.merge("global_users/gone", {{"isActive", false}});
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    static void addMember(CloudWriteBatch &seed, const char *uid, const char *company, const AppUserChanges &flags, const QString &email = {})
    {
        const QString id = QString::fromLatin1(uid);
        const QString address = email.isEmpty() ? id + QStringLiteral("@x.com") : email;
        seed.set(QStringLiteral("global_users/") + id,
                 {{"companyId", company}, {"email", address}, {"productId", GlobalUser::kDefaultProductId}, {"isActive", true}});
        seed.set(QStringLiteral("companies/%1/users/%2").arg(QString::fromLatin1(company), id),
                 AppUser(id, QStringLiteral("Member ") + id, address).copyWith(flags).toJson());
    }

    // Looks into the database file itself: an event stays in this table until its handling is
    // complete, so zero rows mean nothing is left to run.
    bool nothingPending() const
    {
        return fileRows(filePath(), "SELECT COUNT(*) FROM cloud_trigger_events")[0][0] == QStringLiteral("0");
    }

    // Waits for the server side to finish. Both conditions are needed, since work can still be
    // under way when the table is already empty. Each failed look moves the virtual clock by 250
    // ms, so delays measured on it run out; callers have to expect that time has passed.
    void settle()
    {
        QTest::qWait(20);
        ASSERT_TRUE(waitUntil([&] {
            if (nothingPending() && !backend->embedded()->isTriggerWorkUnderWay())
                return true;
            clock->advance(250ms);
            return false;
        }));
    }

    // Sends as that member through the client, under the rules.
    QString send(const QString &sender, const QString &id, const CloudMap &targeting)
    {
        // The sender stays signed in afterwards. The result is empty on success and the error code
        // otherwise.
        signInAs(sender);
        return codeOf(database->set(deliveryAnnouncementPath(id), deliveryCreated(id, sender, targeting)));
    }

    CloudDocumentSnapshot announcement(const QString &id) { return valueOf(admin->get(deliveryAnnouncementPath(id))); }

    // Whose inbox holds the announcement's entry.
    QSet<QString> inboxesWith(const QString &id)
    {
        QSet<QString> found;
        // A fixed list of the seeded members of c1. Members a test adds itself are not looked at
        // and need a check of their own.
        for (const char *uid : {"root", "m1", "m2", "orderer", "stager", "quoter", "gone"}) {
            const QString path = QStringLiteral("companies/c1/users/%1/notification_inbox/%2").arg(QString::fromLatin1(uid), id);
            if (valueOf(admin->get(path)).exists)
                found.insert(QString::fromLatin1(uid));
        }
        return found;
    }

    // Runs the delivery handler once more for the creation of that announcement.
    void runAgain(const QString &id)
    {
        // The event is built from the document as it stands now, so it carries the status reached
        // so far and not the one at creation.
        const CloudDocumentSnapshot stored = announcement(id);
        const std::vector<CloudTriggerRegistry::Match> matches = module->triggers().matching(stored.path);
        // Exactly one handler may match, since index 0 is used below without a further look.
        ASSERT_EQ(matches.size(), 1u);
        CloudTriggerEvent event;
        event.path = stored.path;
        event.parameters = matches[0].parameters;
        event.after = stored.data;
        event.commitTime = stored.createTime;
        event.database = admin;
        bool done = false;
        std::exception_ptr failure;
        auto running = deliveryRunEnd(matches[0].handler(event), done, failure);
        // The handler writes through done and failure, so the function must not go on before the
        // run has ended.
        ASSERT_TRUE(waitUntil([&] {
            clock->advance(250ms);
            return done;
        }));
        EXPECT_FALSE(failure);
    }

    // The count the compose form shows the sender: the estimate over the users list and the
    // members' access flags as the users administration loads them.
    qint64 clientEstimate(const CloudMap &targeting, const QString &sender)
    {
        QList<AppUser> users;
        for (const CloudDocumentSnapshot &member : valueOf(admin->query(CloudQuery("companies/c1/users"))).documents)
            users.append(*CompanyMemberStanding::decode(member.data, member.id));
        // Holds the users of all companies, the one from c2 included. That does no harm, because
        // the estimate goes through the users list, which is read from c1 alone.
        QHash<QString, bool> active;
        for (const CloudDocumentSnapshot &entry : valueOf(admin->query(CloudQuery("global_users"))).documents)
            active.insert(entry.id, entry.get("isActive").toBool());
        return AnnouncementRecipientEstimator::estimateActiveRecipients(users, AnnouncementTargeting::fromFirestore(targeting), active, true, sender);
    }

    // Kept by the fixture because runAgain() looks up its triggers and the restart test attaches
    // the same module again.
    std::shared_ptr<const CloudServerModule> module;
};

} // namespace

// The later send is accepted when it is written and only then marked as failed by the server. A
// gap one millisecond short of five minutes still fails, while exactly five minutes passes.
TEST_F(AnnouncementServerSideTest, OfTwoSendsWithinFiveMinutesTheLaterFails)
{
    struct Case {
        const char *name;
        std::chrono::milliseconds gap;
        bool secondPasses;
    };
    const std::vector<Case> cases = {
        {"two managers in one second", 400ms, false},
        {"just inside the interval", 5min - 1ms, false},
        {"the interval over", 5min, true},
    };
    int round = 0;
    for (const Case &c : cases) {
        const QString first = QStringLiteral("first%1").arg(round);
        const QString second = QStringLiteral("second%1").arg(round++);
        ASSERT_EQ(send("m1", first, deliveryTargetingAll()), QString()) << c.name;
        // Both sends are written before settle() runs, so the steps settle() takes do not widen
        // the gap.
        clock->advance(c.gap);
        ASSERT_EQ(send("m2", second, deliveryTargetingAll()), QString()) << c.name;
        settle();
        EXPECT_EQ(announcement(first).get("status").toText(), QStringLiteral("sent")) << c.name;
        const CloudDocumentSnapshot later = announcement(second);
        EXPECT_EQ(later.get("status").toText(), c.secondPasses ? QStringLiteral("sent") : QStringLiteral("failed")) << c.name;
        if (!c.secondPasses) {
            EXPECT_EQ(later.get("failureReason").toText(), AnnouncementDelivery::kReasonInterval) << c.name;
            // A refused announcement leaves no trace with the members and gets no sending time.
            EXPECT_TRUE(inboxesWith(second).isEmpty()) << c.name;
            EXPECT_FALSE(later.data.contains(QStringLiteral("sentAt"))) << c.name;
        }
        // Longer than the interval, so the sends of this round cannot make the next one fail.
        clock->advance(10min);
    }
}

TEST_F(AnnouncementServerSideTest, TheRecipientsAreTheEstimateAndEachGetsItsEntry)
{
    struct Case {
        const char *name;
        CloudMap targeting;
        QStringList expected; // the compose form's estimate: active, targeted, not the sender
    };
    // m1 sends each time and is left out even when the manager flag is targeted, so only m2
    // remains there. "gone" holds createOrders and is still missing from the permissions case,
    // because it is switched off. "root" was seeded without flags and appears only when everyone
    // is addressed.
    const std::vector<Case> cases = {
        {"everyone", deliveryTargetingAll(), {"m2", "orderer", "quoter", "root", "stager"}},
        {"chosen users, the switched-off one, the sender and an unknown id left out", deliveryTargetingUsers({"quoter", "gone", "m1", "nobody"}), {"quoter"}},
        {"permissions: any of the flags, the root user only by its flags", deliveryTargetingPermissions({"createOrders", "enterProductionStages"}),
         {"orderer", "stager"}},
        {"the manager flag", deliveryTargetingPermissions({"isManager"}), {"m2"}},
    };
    int round = 0;
    for (const Case &c : cases) {
        const QString id = QStringLiteral("a%1").arg(round++);
        ASSERT_EQ(send("m1", id, c.targeting), QString()) << c.name;
        settle();
        const CloudDocumentSnapshot stored = announcement(id);
        ASSERT_EQ(stored.get("status").toText(), QStringLiteral("sent")) << c.name;
        EXPECT_EQ(deliverySet(deliveryTexts(stored.get("resolvedRecipientUids"))), deliverySet(c.expected)) << c.name;
        EXPECT_EQ(stored.get("resolvedRecipientCount").toInteger(), c.expected.size()) << c.name;
        // No member was seeded with a device, so each recipient counts as skipped and yet gets an
        // inbox entry. For everyone that makes 5 recipients, 5 skipped, 0 delivered and 0 failed.
        EXPECT_EQ(stored.get("skippedNoTokenCount").toInteger(), c.expected.size()) << c.name;
        EXPECT_EQ(deliverySet(deliveryTexts(stored.get("skippedNoTokenUserIds"))), deliverySet(c.expected)) << c.name;
        EXPECT_EQ(stored.get("deliveredDeviceCount"), CloudValue(0)) << c.name;
        EXPECT_EQ(stored.get("failedDeviceCount"), CloudValue(0)) << c.name;
        EXPECT_TRUE(stored.get("sentAt").isTimestamp()) << c.name;
        EXPECT_EQ(inboxesWith(id), deliverySet(c.expected)) << c.name;
        // The server and the compose form count with separate calls. This line holds them
        // together, so the number shown before sending is the number served.
        EXPECT_EQ(stored.get("resolvedRecipientCount").toInteger(), clientEstimate(c.targeting, "m1")) << c.name;
        clock->advance(6min);
    }
    // The entry as the desktop inbox reads it.
    const CloudDocumentSnapshot entry = valueOf(admin->get("companies/c1/users/quoter/notification_inbox/a1"));
    // a1 belongs to the second case, whose only recipient is "quoter".
    EXPECT_EQ(entry.get("type").toText(), QStringLiteral("announcement_sent"));
    EXPECT_EQ(entry.get("route").toText(), QStringLiteral("announcement_detail"));
    EXPECT_EQ(entry.get("companyId").toText(), QStringLiteral("c1"));
    EXPECT_EQ(entry.get("announcementId").toText(), QStringLiteral("a1"));
    EXPECT_EQ(entry.get("title").toText(), QStringLiteral("Maintenance"));
    // The delivery puts the sender's display name and a colon before the body; the title is passed
    // on as it was.
    EXPECT_EQ(entry.get("body").toText(), QStringLiteral("Member m1: The line stops on Friday."));
    EXPECT_TRUE(entry.get("createdAt").isTimestamp());
}

TEST_F(AnnouncementServerSideTest, NoRecipientsOrMalformedDocumentsFail)
{
    struct Case {
        const char *name;
        CloudMap document;
        const char *reason;
    };
    // Each of these documents is valid except for one point, so the expected reason can be traced
    // to that point.
    CloudMap blankTitle = deliveryCreated("x", "m1", deliveryTargetingAll(), QStringLiteral("   "));
    CloudMap longBody = deliveryCreated("x", "m1", deliveryTargetingAll(), QStringLiteral("T"), QString(501, QLatin1Char('b')));
    CloudMap unknownKey = deliveryCreated("x", "m1", deliveryTargetingPermissions({"isRoot"}));
    CloudMap numberTitle = deliveryCreated("x", "m1", deliveryTargetingAll());
    // Replaced afterwards, because deliveryCreated() takes the title as text only.
    numberTitle.insert(QStringLiteral("title"), 7);
    const std::vector<Case> cases = {
        {"only a switched-off user", deliveryCreated("x", "m1", deliveryTargetingUsers({"gone"})), "no_recipients"},
        {"only the sender", deliveryCreated("x", "m1", deliveryTargetingUsers({"m1"})), "no_recipients"},
        {"a blank title", blankTitle, "invalid_announcement"},
        {"a body of 501 units", longBody, "invalid_announcement"},
        {"an unknown permission key", unknownKey, "invalid_announcement"},
        {"a title that is no text", numberTitle, "invalid_announcement"},
    };
    int round = 0;
    for (const Case &c : cases) {
        const QString id = QStringLiteral("bad%1").arg(round++);
        CloudMap document = c.document;
        // The documents were built with the id "x"; this makes the field agree with the path.
        document.insert(QStringLiteral("id"), id);
        // Written past the rules, as an older writer might have.
        ASSERT_EQ(codeOf(admin->set(deliveryAnnouncementPath(id), document)), QString()) << c.name;
        settle();
        const CloudDocumentSnapshot stored = announcement(id);
        EXPECT_EQ(stored.get("status").toText(), QStringLiteral("failed")) << c.name;
        EXPECT_EQ(stored.get("failureReason").toText(), QString::fromLatin1(c.reason)) << c.name;
        EXPECT_TRUE(inboxesWith(id).isEmpty()) << c.name;
        // Moves past the interval, so that it cannot be the cause of the next failure.
        clock->advance(6min);
    }
}

// Covers two starting points for a repeated run: an announcement that already has its final
// status, and one that still is pending but has its recipient list stored.
TEST_F(AnnouncementServerSideTest, EveryRunAgainLeavesOneSetOfEntriesAndOneResult)
{
    ASSERT_EQ(send("m1", "a1", deliveryTargetingAll()), QString());
    settle();
    const CloudDocumentSnapshot first = announcement("a1");
    ASSERT_EQ(first.get("status").toText(), QStringLiteral("sent"));
    // A final document is left alone: not even its entries are written again.
    const CloudDocumentSnapshot entryBefore = valueOf(admin->get("companies/c1/users/root/notification_inbox/a1"));
    runAgain("a1");
    // Comparing update times catches a write even if it stored the same values again.
    EXPECT_EQ(announcement("a1").updateTime.microsecondsSinceEpoch(), first.updateTime.microsecondsSinceEpoch());
    EXPECT_EQ(valueOf(admin->get("companies/c1/users/root/notification_inbox/a1")).updateTime.microsecondsSinceEpoch(),
              entryBefore.updateTime.microsecondsSinceEpoch());

    // A run that stopped after storing its list: a member who joins meanwhile is not served, the
    // stored list is, once, and the result follows.
    clock->advance(6min);
    CloudMap pending = deliveryCreated("a2", "m1", deliveryTargetingAll());
    pending.insert(QStringLiteral("resolvedRecipientUids"), CloudArray{CloudValue("orderer"), CloudValue("quoter")});
    pending.insert(QStringLiteral("resolvedRecipientCount"), 2);
    CloudWriteBatch seed;
    seed.set(deliveryAnnouncementPath("a2"), pending);
    addMember(seed, "late", "c1", {});
    // The announcement and the member "late" arrive in one commit. The member therefore exists
    // when the delivery runs, and with everyone targeted only the stored list can keep it out.
    ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    settle();
    // settle() has already brought a2 to its end, so these two runs must not add anything.
    runAgain("a2");
    runAgain("a2");
    const CloudDocumentSnapshot second = announcement("a2");
    EXPECT_EQ(second.get("status").toText(), QStringLiteral("sent"));
    // Compared as a list, so the order of the stored recipients has to be kept too.
    EXPECT_EQ(deliveryTexts(second.get("skippedNoTokenUserIds")), QStringList({"orderer", "quoter"}));
    EXPECT_EQ(inboxesWith("a2"), QSet<QString>({"orderer", "quoter"}));
    // inboxesWith() does not look at "late", hence the separate check.
    EXPECT_FALSE(valueOf(admin->get("companies/c1/users/late/notification_inbox/a2")).exists);
}

TEST_F(AnnouncementServerSideTest, ADeliveryWhoseProcessDiedMidwayCompletesAfterRestart)
{
    // 600 more members: two batches of entries.
    CloudWriteBatch seed;
    for (int i = 0; i < 600; ++i) {
        // The number is padded to three digits, w000 to w599, so text order equals number order;
        // the position of w495 below depends on that. The pointer into the temporary byte array is
        // valid until the call ends, and addMember() copies the text.
        addMember(seed, QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1().constData(), "c1", {});
        // A member takes two writes, so a batch goes out after 200 members. After the 600th
        // nothing is left over, and the commit behind the loop has to succeed with an empty batch.
        if (seed.size() >= 400) {
            ASSERT_EQ(codeOf(admin->commit(seed)), QString());
            seed = CloudWriteBatch();
        }
    }
    ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    // The second batch of entries fails: its first write is to the 501st recipient in id order
    // (m2, orderer, quoter, root, stager, w000 ...).
    backend->faults().failNext(QStringLiteral("companies/c1/users/w495/notification_inbox"), QStringLiteral("unavailable"));
    ASSERT_EQ(send("m1", "a1", deliveryTargetingAll()), QString());
    // Unlike settle(), this wait leaves the virtual clock alone, so the checks below see the state
    // between the failure and a rerun.
    ASSERT_TRUE(waitUntil([&] {
        const std::vector<QStringList> rows = fileRows(filePath(), "SELECT failed_runs FROM cloud_trigger_events");
        return !rows.empty() && rows[0][0] == QStringLiteral("1");
    }));
    // Midway: the list is stored on the pending document, the first batch is written.
    const CloudDocumentSnapshot midway = announcement("a1");
    EXPECT_EQ(midway.get("status").toText(), QStringLiteral("pending"));
    // The 600 new members and m2, orderer, quoter, root and stager; the sender m1 and the
    // switched-off "gone" do not count.
    EXPECT_EQ(midway.get("resolvedRecipientCount").toInteger(), 605);
    // The boundary between the batches: five named members and w000 to w494 make 500, so w494 is
    // the last one written and w495 the first one missing.
    EXPECT_TRUE(valueOf(admin->get("companies/c1/users/w494/notification_inbox/a1")).exists);
    EXPECT_FALSE(valueOf(admin->get("companies/c1/users/w495/notification_inbox/a1")).exists);
    const CloudTimestamp firstWrite = valueOf(admin->get("companies/c1/users/w000/notification_inbox/a1")).updateTime;

    // The process dies holding its claim; the next one takes the event over at once.
    reopen(std::make_shared<CloudServerModule>());
    // The claim is set to end 60,000,000 microseconds from now, one minute, so it has not run out
    // when the module is attached again.
    const QByteArray claim = "UPDATE cloud_trigger_events SET claimed_by = '" + QSysInfo::machineHostName().toUtf8()
                             + " 999999 dead', claimed_until = " + QByteArray::number(clock->nowMicrosecondsSinceEpoch() + 60'000'000);
    fileRows(filePath(), claim.constData());
    reopen(module);
    settle();
    const CloudDocumentSnapshot done = announcement("a1");
    EXPECT_EQ(done.get("status").toText(), QStringLiteral("sent"));
    EXPECT_EQ(done.get("skippedNoTokenCount").toInteger(), 605);
    const CloudQuery everyEntry = CloudQuery(QStringLiteral("companies/c1/users"));
    int entries = 0;
    for (const CloudDocumentSnapshot &member : valueOf(admin->query(everyEntry)).documents) {
        const std::vector<CloudDocumentSnapshot> inbox = valueOf(admin->query(CloudQuery(member.path + QStringLiteral("/notification_inbox")))).documents;
        // At most one entry for each member, together with the total of 605 below, shows that
        // nobody was served twice and nobody was missed. The company has 607 members, of whom the
        // sender and "gone" have no entry.
        EXPECT_LE(inbox.size(), 1u) << member.id.toStdString();
        entries += int(inbox.size());
    }
    EXPECT_EQ(entries, 605);
    // The rerun wrote the first batch again: a modification, later than the first write.
    EXPECT_GT(valueOf(admin->get("companies/c1/users/w000/notification_inbox/a1")).updateTime.microsecondsSinceEpoch(),
              firstWrite.microsecondsSinceEpoch());
}
