/*
 * Runs the application's server side in the embedded test backend and checks who gets an inbox
 * entry when an order, an order revision or a discount request is written. A write through admin
 * queues a trigger event, the module's handler derives notification events from the document
 * before and after, and entries appear in the inboxes of the members concerned. write() waits for
 * that chain to end, so inboxes() and told() can read the result straight away. Further tests hand
 * the same event to a handler twice, and derive events from two records without a database.
 */
#include "core/app/cloud_server_side.h"
#include "core/models/global_user.h"
#include "features/auth/models/app_user.h"
#include "features/notifications/server/notification_inbox_delivery.h"
#include "features/notifications/server/notification_record_events.h"
#include "features/offers/repositories/firestore_discount_request_mapping.h"
#include "features/order_revisions/repositories/order_revision_cloud_form.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "platform/cloud/cloud_query.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"
#include "support/order_record_samples.h"

#include <QSet>
#include <QTest>

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

const QString kInboxRootEmail = QStringLiteral("root@example.com");
const QString kInboxProductRoot = QStringLiteral("companies/c1/modular_tank/root");
// inboxes() looks only through these members, so one added to the seed but not to this list would
// go unnoticed.
const QStringList kInboxMembers = {"root", "manager", "viewer", "stager", "creator", "other", "quoter", "gone"};

// Both results go out through references, so the caller's variables must live until the task has
// ended. An exception is kept rather than thrown on, and done is set last in either case, so that
// a caller waiting on done also wakes after a failure.
QCoro::Task<void> inboxRunEnd(QCoro::Task<void> task, bool &done, std::exception_ptr &failure)
{
    try {
        co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    done = true;
}

// Company c1 under the application's server side. Members: "root" (the deployment's root
// address), "manager", "viewer" (viewAllRecords; orders switched off), "stager"
// (enterProductionStages; completed orders switched off), "creator" and "other" (createOrders,
// each seeing only its own orders), "quoter" (createQuotes, granted the order), "gone"
// (viewAllRecords, switched off in its global user entry).
class NotificationServerSideTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        module = cloudServerSide(kInboxRootEmail);
        // The database is opened again with the module, so that the writes that follow meet its
        // triggers.
        reopen(module);
        CloudWriteBatch seed;
        seed.set("companies/c1", {{"companyId", "c1"}});
        // This member has no flags at all; it counts as root only because its address equals the
        // one the module was created with.
        addMember(seed, "root", {}, kInboxRootEmail);
        addMember(seed, "manager", {.isManager = true});
        addMember(seed, "viewer", {.viewAllRecords = true});
        addMember(seed, "stager", {.enterProductionStages = true});
        addMember(seed, "creator", {.createOrders = true});
        addMember(seed, "other", {.createOrders = true});
        addMember(seed, "quoter", {.createQuotes = true});
        addMember(seed, "gone", {.viewAllRecords = true});
        // A merge changes isActive and keeps the company, address and product that addMember() put
        // into the same batch. It has to come after that call, which sets the whole document.
        seed.merge("global_users/gone", {{"isActive", false}});
        // Only the switched-off flag is stored, since missing flags read as on.
        seed.set("companies/c1/users/viewer/notification_preferences/global", {{"orders", false}});
        seed.set("companies/c1/users/stager/notification_preferences/global", {{"orderCompletions", false}});
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    static void addMember(CloudWriteBatch &seed, const char *uid, const AppUserChanges &flags, const QString &email = {})
    {
        const QString id = QString::fromLatin1(uid);
        const QString address = email.isEmpty() ? id + QStringLiteral("@x.com") : email;
        seed.set(QStringLiteral("global_users/") + id,
                 {{"companyId", "c1"}, {"email", address}, {"productId", GlobalUser::kDefaultProductId}, {"isActive", true}});
        seed.set(QStringLiteral("companies/c1/users/") + id, AppUser(id, QStringLiteral("Member ") + id, address).copyWith(flags).toJson());
    }

    bool nothingPending() const
    {
        // Reads the queue table straight from the database file; zero rows mean that no event is
        // waiting.
        return fileRows(filePath(), "SELECT COUNT(*) FROM cloud_trigger_events")[0][0] == QStringLiteral("0");
    }

    void write(const QString &path, const CloudMap &data)
    {
        ASSERT_EQ(codeOf(admin->set(path, data)), QString()) << path.toStdString();
        // A short wait in real time lets the trigger work begin before the first check.
        QTest::qWait(20);
        ASSERT_TRUE(waitUntil([&] {
            // Both conditions are needed: an empty queue does not say that a handler has finished,
            // and an idle worker does not say that the queue is empty.
            if (nothingPending() && !backend->embedded()->isTriggerWorkUnderWay())
                return true;
            // Work that waits on the test clock would never go on by itself, so every unsuccessful
            // check moves the clock by 500 ms.
            clock->advance(500ms);
            return false;
        }));
    }

    // Every entry of every inbox: member -> entry id -> data.
    std::map<QString, std::map<QString, CloudMap>> inboxes()
    {
        // A member without entries gets no key here, so looking one up in the result gives an
        // empty map.
        std::map<QString, std::map<QString, CloudMap>> found;
        for (const QString &uid : kInboxMembers) {
            for (const CloudDocumentSnapshot &entry :
                 valueOf(admin->query(CloudQuery(QStringLiteral("companies/c1/users/%1/notification_inbox").arg(uid)))).documents)
                found[uid][entry.id] = entry.data;
        }
        return found;
    }

    // Who holds an entry of that type.
    QSet<QString> told(const QString &type)
    {
        // A set, so several entries of one type count once per member. It covers everything
        // written so far in the test, not just the last write.
        QSet<QString> members;
        for (const auto &[uid, entries] : inboxes()) {
            for (const auto &[id, data] : entries) {
                if (data.value(QStringLiteral("type")).toText() == type)
                    members.insert(uid);
            }
        }
        return members;
    }

    // The order is made by "creator" and shown to "quoter". With two stages, finishing Cutting is
    // a stage change, and only finishing Welding as well completes the order.
    static Order::Fields orderFields()
    {
        Order::Fields fields = newOrderFields();
        fields.id = QStringLiteral("o1");
        fields.createdByUserId = QStringLiteral("creator");
        fields.visibleToUserIds = {QStringLiteral("quoter")};
        fields.productionStageSnapshot = {QStringLiteral("Cutting"), QStringLiteral("Welding")};
        return fields;
    }

    // Requests made here differ only in their id; "quoter" asks and "manager" is to decide.
    static DiscountRequest::Fields requestFields(const QString &id)
    {
        DiscountRequest::Fields fields;
        fields.id = id;
        fields.offerId = QStringLiteral("18C2F4A1B3E");
        fields.offerNumber = QStringLiteral("18C2F4A1B3E");
        fields.customerTitle = QStringLiteral("Ege Su Yapı A.Ş.");
        fields.requestedByUserId = QStringLiteral("quoter");
        fields.assignedManagerUserId = QStringLiteral("manager");
        fields.reason = QStringLiteral("A returning customer");
        fields.requestedAt = QDateTime(QDate(2025, 3, 4), QTime(9, 0));
        return fields;
    }

    std::shared_ptr<const CloudServerModule> module;
};

} // namespace

TEST_F(NotificationServerSideTest, EachRecordEventReachesTheMembersWhoMayViewItAndWantIt)
{
    struct Step {
        const char *type;
        std::function<void()> change;
        QSet<QString> expected;
    };
    // The steps share these records by reference and each one builds on the state left by the one
    // before, so their order must not change.
    Order::Fields order = orderFields();
    DiscountRequest::Fields completed = requestFields(QStringLiteral("d1"));
    DiscountRequest::Fields rejected = requestFields(QStringLiteral("d2"));
    OrderRevision::Fields revision;
    revision.id = QStringLiteral("r1");
    revision.orderId = QStringLiteral("o1");
    revision.revisionNumber = 1;
    revision.requestedAt = LocalDateTime(2025, 4, 1, 10, 0, 0, 0);
    revision.requestedByUserId = QStringLiteral("creator");
    // The whole document is written again every time; what happened follows from comparing it with
    // the stored one.
    const auto writeOrder = [&] { write(kInboxProductRoot + "/orders/o1", FirestoreOrderRepositoryMapping::encodeOrder(Order(order))); };
    const auto writeRevision = [&] { write(kInboxProductRoot + "/order_revisions/r1", OrderRevisionCloudForm::encode(OrderRevision(revision))); };
    const auto writeRequest = [&](const DiscountRequest::Fields &fields) {
        write(kInboxProductRoot + "/discount_requests/" + fields.id, FirestoreDiscountRequestMapping::toDocument(DiscountRequest(fields)));
    };
    // Each expected set leaves out the member who made the change, which is why "creator" is
    // missing from the first. "other" is never told, as the order is not its own, nor is "gone",
    // which is inactive.
    const std::vector<Step> steps = {
        // Orders: root, manager (viewer switched it off; stager and quoter do not see the category).
        {"order_created", writeOrder, {"root", "manager"}},
        {"order_approved",
         [&] {
             // "manager" approves and so gets no entry. "viewer" is told although it switched off
             // orders, so an approval does not fall under that switch.
             order.status = OrderStatus::approved;
             order.approvedByUserId = QStringLiteral("manager");
             order.approvedAt = LocalDateTime(2025, 3, 6, 9, 0, 0, 0);
             order.workOrderNumber = 3000;
             writeOrder();
         },
         {"root", "viewer", "stager", "creator"}},
        {"assembly_date_assigned",
         [&] {
             order.plannedAssemblyDate = LocalDateTime(2025, 4, 10, 0, 0, 0, 0);
             order.plannedAssemblyDateKeys = {QStringLiteral("2025-04-10")};
             order.plannedAssemblyDateAssignedByUserId = QStringLiteral("manager");
             writeOrder();
         },
         {"root", "viewer", "stager", "creator"}},
        {"production_stage_changed",
         [&] {
             // One of two stages is done, so the order is not complete yet. "stager" finished the
             // stage and is left out, while "manager" is told this time.
             order.completedProductionStages = {stageEntry("Cutting", LocalDateTime(2025, 4, 2, 9, 0, 0, 0), "stager", "Member stager")};
             writeOrder();
         },
         {"root", "manager", "viewer", "creator"}},
        {"order_completed",
         [&] {
             // The second of two stages completes the order. "manager" is left out for finishing
             // it and "stager" for switching completed orders off, which leaves root, viewer and
             // creator.
             order.completedProductionStages.push_back(stageEntry("Welding", LocalDateTime(2025, 4, 3, 9, 0, 0, 0), "manager", "Member manager"));
             writeOrder();
         },
         {"root", "viewer", "creator"}},
        {"order_revision_requested", writeRevision, {"root", "manager", "viewer", "stager"}},
        {"order_revision_approved",
         [&] {
             // The customer's approval is recorded by "manager", who is left out, while "creator",
             // left out of the request it made itself, is told now.
             revision.status = OrderRevisionStatus::approved;
             revision.customerApprovedByUserId = QStringLiteral("manager");
             revision.customerApprovedAt = LocalDateTime(2025, 4, 5, 9, 0, 0, 0);
             writeRevision();
         },
         {"root", "viewer", "stager", "creator"}},
        {"discount_request_created", [&] { writeRequest(completed); }, {"manager"}},
        {"discount_request_completed",
         [&] {
             // The answer to a request goes to the member who asked, not to root or to others who
             // may view the records.
             completed.status = DiscountRequestStatus::completed;
             completed.completedByUserId = QStringLiteral("manager");
             completed.completedAt = QDateTime(QDate(2025, 3, 5), QTime(9, 0));
             writeRequest(completed);
         },
         {"quoter"}},
        {"discount_request_rejected",
         [&] {
             // The request has to be stored as it was made first, so that the second write is a
             // change to rejected. The first write also tells "manager" of a new request, which
             // told() does not count twice.
             writeRequest(rejected);
             rejected.status = DiscountRequestStatus::rejected;
             rejected.rejectedByUserId = QStringLiteral("root");
             rejected.rejectedAt = QDateTime(QDate(2025, 3, 5), QTime(9, 0));
             writeRequest(rejected);
         },
         {"quoter"}},
    };
    for (const Step &step : steps) {
        step.change();
        EXPECT_EQ(told(QString::fromLatin1(step.type)), step.expected) << step.type;
    }
    // Two holders of order_created and one of discount_request_created make 3. Checked after all
    // steps, this shows that the later writes of the same order told nobody else that it was
    // created.
    EXPECT_EQ(told("order_created").size() + told("discount_request_created").size(), 3);

    // The entries as the desktop reads them.
    const std::map<QString, CloudMap> rootEntries = inboxes()["root"];
    // Without this flag the stage checks in the loop would pass unnoticed if no such entry
    // existed.
    bool sawStage = false;
    for (const auto &[id, entry] : rootEntries) {
        EXPECT_TRUE(entry.value(QStringLiteral("createdAt")).isTimestamp()) << id.toStdString();
        EXPECT_EQ(entry.value(QStringLiteral("companyId")).toText(), QStringLiteral("c1")) << id.toStdString();
        if (entry.value(QStringLiteral("type")).toText() == QLatin1String("production_stage_changed")) {
            sawStage = true;
            EXPECT_EQ(entry.value(QStringLiteral("route")).toText(), QStringLiteral("order_detail"));
            EXPECT_EQ(entry.value(QStringLiteral("orderId")).toText(), QStringLiteral("o1"));
            EXPECT_EQ(entry.value(QStringLiteral("stageName")).toText(), QStringLiteral("Cutting"));
            EXPECT_EQ(entry.value(QStringLiteral("title")).toText(), QStringLiteral("Cutting"));
            // The work order number 3000, given at approval, appears as text in the entry.
            EXPECT_EQ(entry.value(QStringLiteral("orderNumber")).toText(), QStringLiteral("3000"));
            // The stage's name is itself the title, so there is no key to translate. An approval
            // below carries a key with the text "Approved" beside it.
            EXPECT_FALSE(entry.contains(QStringLiteral("titleKey")));
        }
        if (entry.value(QStringLiteral("type")).toText() == QLatin1String("order_approved")) {
            EXPECT_EQ(entry.value(QStringLiteral("titleKey")).toText(), QStringLiteral("order_status_approved"));
            EXPECT_EQ(entry.value(QStringLiteral("title")).toText(), QStringLiteral("Approved"));
            EXPECT_TRUE(entry.value(QStringLiteral("titleArgs")).isMap());
            EXPECT_EQ(entry.value(QStringLiteral("customerTitle")).toText(), QStringLiteral("Ege Su Yapı A.Ş."));
        }
    }
    EXPECT_TRUE(sawStage);
    const std::map<QString, CloudMap> quoterEntries = inboxes()["quoter"];
    // One entry for the completed request d1 and one for the rejected d2. Access to the order
    // brings "quoter" no entries about it.
    ASSERT_EQ(quoterEntries.size(), 2u);
    for (const auto &[id, entry] : quoterEntries) {
        EXPECT_EQ(entry.value(QStringLiteral("route")).toText(), QStringLiteral("offer_detail")) << id.toStdString();
        EXPECT_EQ(entry.value(QStringLiteral("offerId")).toText(), QStringLiteral("18C2F4A1B3E")) << id.toStdString();
        EXPECT_FALSE(entry.value(QStringLiteral("discountRequestId")).toText().isEmpty()) << id.toStdString();
    }
}

TEST_F(NotificationServerSideTest, EveryHandlerRunTwiceLeavesOneSetOfEntries)
{
    Order::Fields created = orderFields();
    Order::Fields approved = created;
    approved.status = OrderStatus::approved;
    approved.approvedByUserId = QStringLiteral("manager");
    // Compared with the created state, this record differs in two ways at once: it is approved and
    // one of its two stages is done.
    approved.completedProductionStages = {stageEntry("Cutting", LocalDateTime(2025, 4, 2, 9, 0, 0, 0), "stager", "Member stager")};
    DiscountRequest::Fields request = requestFields(QStringLiteral("d1"));
    OrderRevision::Fields revision;
    revision.id = QStringLiteral("r1");
    revision.orderId = QStringLiteral("o1");
    revision.requestedByUserId = QStringLiteral("creator");
    // The approved order is stored first and its own triggers run to their end, so the entries
    // counted in settled are there before any handler is called by hand.
    write(kInboxProductRoot + "/orders/o1", FirestoreOrderRepositoryMapping::encodeOrder(Order(approved)));
    const std::map<QString, std::map<QString, CloudMap>> settled = inboxes();

    struct Case {
        const char *name;
        QString path;
        // Empty for a document that did not exist before, as in the two cases of a new request.
        std::optional<CloudMap> before;
        CloudMap after;
    };
    const std::vector<Case> cases = {
        {"an order approved with a stage done", kInboxProductRoot + "/orders/o1", FirestoreOrderRepositoryMapping::encodeOrder(Order(created)),
         FirestoreOrderRepositoryMapping::encodeOrder(Order(approved))},
        {"a revision requested", kInboxProductRoot + "/order_revisions/r1", std::nullopt, OrderRevisionCloudForm::encode(OrderRevision(revision))},
        {"a discount request", kInboxProductRoot + "/discount_requests/d1", std::nullopt, FirestoreDiscountRequestMapping::toDocument(DiscountRequest(request))},
    };
    std::map<QString, size_t> afterFirst;
    for (const Case &c : cases) {
        std::vector<CloudTriggerRegistry::Match> matches;
        // Other triggers may match the same path, so only those named "notifications..." are
        // taken, and there must be exactly one for each path.
        for (const CloudTriggerRegistry::Match &match : module->triggers().matching(c.path)) {
            if (match.name.startsWith(QLatin1String("notifications")))
                matches.push_back(match);
        }
        ASSERT_EQ(matches.size(), 1u) << c.name;
        // The second round repeats the event with the same sequence, like a delivery that is tried
        // again. It has to land on the entries of the first round and add none.
        for (int run = 0; run < 2; ++run) {
            CloudTriggerEvent event;
            event.path = c.path;
            event.parameters = matches[0].parameters;
            event.before = c.before;
            event.after = c.after;
            event.realm = QStringLiteral("companies/c1");
            event.sequence = 424242;
            event.database = admin;
            // Declared ahead of the task, which writes to both when it ends.
            bool done = false;
            std::exception_ptr failure;
            auto running = inboxRunEnd(matches[0].handler(event), done, failure);
            ASSERT_TRUE(waitUntil([&] { return done; })) << c.name;
            ASSERT_FALSE(failure) << c.name;
            // The total runs over all inboxes, and nothing is cleared between cases, so it keeps
            // growing from one case to the next.
            size_t count = 0;
            for (const auto &[uid, entries] : inboxes())
                count += entries.size();
            // The first round's total becomes the measure for the second.
            if (run == 0)
                afterFirst[QString::fromLatin1(c.name)] = count;
            else
                EXPECT_EQ(count, afterFirst[QString::fromLatin1(c.name)]) << c.name;
        }
    }
    // Each case added entries of its own, keyed by the sequence.
    size_t before = 0;
    for (const auto &[uid, entries] : settled)
        before += entries.size();
    // Read from the bottom up, the totals must rise with every case, starting from the entries
    // that were there before. Without this, handlers that wrote nothing at all would also pass the
    // comparison of the two rounds.
    EXPECT_GT(afterFirst["a discount request"], afterFirst["a revision requested"]);
    EXPECT_GT(afterFirst["a revision requested"], afterFirst["an order approved with a stage done"]);
    EXPECT_GT(afterFirst["an order approved with a stage done"], before);
}

TEST(NotificationRecordEventsTest, ChangesThatTellNothingHaveNoEvents)
{
    // No database is needed from here on, as the events follow from the two records alone.
    Order::Fields fields = newOrderFields();
    fields.productionStageSnapshot = {QStringLiteral("Cutting")};
    const Order order(fields);
    Order::Fields renamed = fields;
    renamed.customerTitle = QStringLiteral("Another customer");
    // Only the customer title differs, and that is not a change anyone is told about.
    EXPECT_TRUE(NotificationRecordEvents::ofOrder(order, Order(renamed)).empty());
    // The one stage of the order done: the order is complete, no stage event besides.
    Order::Fields done = fields;
    done.completedProductionStages = {stageEntry("Cutting", LocalDateTime(2025, 4, 2, 9, 0, 0, 0), "u", "U")};
    const std::vector<NotificationRecordEvents::Event> events = NotificationRecordEvents::ofOrder(order, Order(done));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, QStringLiteral("order_completed"));
    // The category decides which of a member's switches applies, here the one for completed
    // orders.
    EXPECT_TRUE(events[0].category == NotificationPreferenceKey::OrderCompletions);
    // A cancelled discount request tells nobody.
    DiscountRequest::Fields request;
    request.id = QStringLiteral("d1");
    request.requestedByUserId = QStringLiteral("quoter");
    DiscountRequest::Fields cancelled = request;
    cancelled.status = DiscountRequestStatus::cancelled;
    EXPECT_TRUE(NotificationRecordEvents::ofDiscountRequest(DiscountRequest(request), DiscountRequest(cancelled)).empty());
    // The id is built from the event type, the record id o1 and the sequence 7, with nothing
    // random in it. That is why an event handled twice meets its own entry again and does not add
    // a second.
    EXPECT_EQ(NotificationInboxDelivery::entryId(events[0], QStringLiteral("o1"), 7), QStringLiteral("order_completed_o1_7_0"));
}
