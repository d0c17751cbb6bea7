/*
 * Checks who may read, create, update and delete order revisions, by running database calls as
 * different users and comparing the resulting code with the expected one. The fixture seeds two
 * companies, their members, orders and revisions through admin; the tests then go through codeAs,
 * which signs a user in before making the call. The read, request and update tests are tables of
 * rows, where a row pairs a caller and an operation with its expected outcome. Requests write new
 * ids, while updates overwrite seeded ones, so both tables undo their writes between rows to keep
 * one row from deciding the next.
 */
#include "core/app/cloud_server_side.h"
#include "features/order_revisions/repositories/order_revision_cloud_form.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"
#include "support/order_revision_samples.h"
#include "support/order_store_samples.h"

#include <QHash>

#include <functional>
#include <tuple>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Parent path of both the order_revisions and the orders collections used here. It lies under
// company c1, which is why the c2 member "outsider" is expected to be refused on it.
const QString kRevisionRulesRoot = QStringLiteral("companies/c1/modular_tank/root");
// Compared with the result of codeOf, so a call that fails with some other code also fails the row
// instead of passing as a refusal.
const char *const kRevisionDenied = "permission-denied";
const char *const kRevisionAllowed = "";

QString revisionRulesPath(const QString &id)
{
    return kRevisionRulesRoot + "/order_revisions/" + id;
}

// Builds an approved order created by "manager". The edit runs last, so a caller can override what
// is set here, as "unapproved" does to take the approval back. No viewers are granted here; orders
// that quoter and plain should see name them in the edit.
Order revisionRulesOrder(const QString &id, const std::function<void(Order::Fields &)> &edit = {})
{
    return storeSampleOrder(id, [&](Order::Fields &f) {
        f.createdByUserId = QStringLiteral("manager");
        f.status = OrderStatus::approved;
        f.workOrderNumber = 3000;
        f.approvedByUserId = QStringLiteral("manager");
        f.approvedAt = LocalDateTime(2024, 5, 18, 10, 0);
        if (edit)
            edit(f);
    });
}

// The stored revisions of the fixture.
OrderRevision revisionRulesRevision(const QString &id)
{
    // Packs one table entry. An entry without an edit carries an empty function, which is handed
    // on to sampleRevision as it is.
    const auto on = [](const char *order, int number, OrderRevisionStatus status, const std::function<void(OrderRevision::Fields &)> &edit = {}) {
        return std::make_tuple(QString::fromLatin1(order), number, status, edit);
    };
    // The ids are keys that the tests use to pick a starting state. "shared" holds four revisions:
    // 1 approved, 2 awaiting the customer, 3 awaiting an offer and 4 rejected. "superseded" is
    // revision 2 of "moved", whose active revision is 3, so it is approved without being the
    // active one.
    const QHash<QString, std::tuple<QString, int, OrderRevisionStatus, std::function<void(OrderRevision::Fields &)>>> table = {
        {"awaitingOffer", on("shared", 3, OrderRevisionStatus::pendingOffer, [](OrderRevision::Fields &f) { f.requestedByUserId = "plain"; })},
        {"awaitingCustomer", on("shared", 2, OrderRevisionStatus::pendingCustomerApproval,
                                [](OrderRevision::Fields &f) {
                                    // These fields put the revision past the offer step: the
                                    // approval, cancellation and cost rows of the update test
                                    // start from here.
                                    f.revisionOfferId = "T-1-R2";
                                    f.revisionOfferNumber = "T-1-R2";
                                    f.offerCreatedAt = LocalDateTime(2025, 4, 2, 9, 0);
                                    f.offerCreatedByUserId = "quoter";
                                    f.operationalCostBearer = OrderRevisionOperationalCostBearer::customer;
                                    // The starting amount for the cost correction rows, which
                                    // change it to 650 and leave the status alone.
                                    f.operationalCostInclVat = 500;
                                })},
        {"active", on("shared", 1, OrderRevisionStatus::approved)},
        {"superseded", on("moved", 2, OrderRevisionStatus::approved)},
        {"refused", on("shared", 4, OrderRevisionStatus::rejected,
                       [](OrderRevision::Fields &f) {
                           // A rejected revision carries its time, its user and its reason
                           // together, the same three fields that the update test's rejected
                           // helper fills in.
                           f.rejectedAt = LocalDateTime(2025, 4, 3, 9, 0);
                           f.rejectedByUserId = "manager";
                           f.rejectionReason = "no";
                       })},
    };
    // QHash::value returns a default entry for an unknown key, here an empty order id and number
    // 0, rather than failing, so callers must pass one of the five ids above. Binding the returned
    // temporary to a const reference keeps it alive until the function ends.
    const auto &[orderId, number, status, edit] = table.value(id);
    return sampleRevision(id, orderId, number, status, edit);
}

// A fixed time instead of the clock, so the update rows write the same documents on each run. It
// falls after the offer and rejection times stored in the fixture.
const LocalDateTime kRevisionRulesNow(2025, 5, 1, 12, 0);

// c1 under the application's rules: "root" (the root address, no flags), "manager", "stager"
// (enterProductionStages: sees every order, may request), "approver" (approveOrders), "quoter"
// (createQuotes) and "plain" (no flag); "outsider" is c2's manager. Approved orders of the
// manager: "shared" (granted to quoter and plain, active revision 1), "fresh" (granted to
// quoter, no revision), "moved" (active revision 3), "hidden" (granted to nobody); "unapproved"
// is pending. The revisions of revisionRulesRevision.
class OrderRevisionAccessRulesTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        // The address has to match the one given to the "root" member below, since that member has
        // no flag and owes its rights to the address alone.
        reopen(cloudServerSide(QStringLiteral("root@example.com")));
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        const auto member = [&seed](const char *uid, const char *company, CloudMap flags) {
            const QString id = QString::fromLatin1(uid);
            const QString email = id == QLatin1String("root") ? QStringLiteral("root@example.com") : id + "@x.com";
            seed.set("global_users/" + id, {{"companyId", company}, {"isActive", true}});
            flags.insert("name", uid);
            flags.insert("email", email);
            seed.set(QStringLiteral("companies/%1/users/%2").arg(QString::fromLatin1(company), id), flags);
        };
        member("root", "c1", {});
        member("manager", "c1", {{"isManager", true}});
        member("stager", "c1", {{"enterProductionStages", true}});
        member("approver", "c1", {{"approveOrders", true}});
        member("quoter", "c1", {{"createQuotes", true}});
        member("plain", "c1", {});
        member("outsider", "c2", {{"isManager", true}});
        // Stores the order in the form the repository mapping produces, so the rules are tested on
        // the field names and types that this mapping writes.
        const auto order = [&seed](const Order &stored) {
            seed.set(kRevisionRulesRoot + "/orders/" + stored.id(), FirestoreOrderRepositoryMapping::encodeOrder(stored));
        };
        // Active revision 1 matches the number of the stored revision "active". The order also
        // carries two pending revisions, which is what makes a further request on it fail in the
        // request test.
        order(revisionRulesOrder("shared", [](Order::Fields &f) {
            f.visibleToUserIds = QStringList{"quoter", "plain"};
            f.activeRevisionNumber = 1;
        }));
        // Approved and seeded without a revision, so it can accept a new request. The request test
        // depends on that.
        order(revisionRulesOrder("fresh", [](Order::Fields &f) { f.visibleToUserIds = QStringList{"quoter", "plain"}; }));
        // The active number 3 has no stored revision here; it only has to differ from the 2 of
        // "superseded".
        order(revisionRulesOrder("moved", [](Order::Fields &f) { f.activeRevisionNumber = 3; }));
        order(revisionRulesOrder("hidden"));
        // Clears the approval fields together with the status, because revisionRulesOrder has
        // already filled them in.
        order(revisionRulesOrder("unapproved", [](Order::Fields &f) {
            f.status = OrderStatus::pendingApproval;
            f.workOrderNumber = std::nullopt;
            f.approvedByUserId = std::nullopt;
            f.approvedAt = std::nullopt;
        }));
        for (const char *id : {"awaitingOffer", "awaitingCustomer", "active", "superseded", "refused"})
            seed.set(revisionRulesPath(id), OrderRevisionCloudForm::encode(revisionRulesRevision(id)));
        // A failed assertion in SetUp makes googletest skip the test body, so no rule is judged
        // against a half-prepared database.
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    // Takes a callable rather than a ready task because a QCoro task starts running as soon as it
    // is created: a task passed as an argument would have begun under the previously signed-in
    // user. T has to be spelled out by callers, since it can't be deduced from a lambda.
    template <typename T> QString codeAs(const QString &uid, const std::function<QCoro::Task<T>()> &call)
    {
        signInAs(uid);
        return codeOf(call());
    }
    // Writes the whole document at the revision's own id. Whether this counts as a create or an
    // update depends on whether that id is already stored: the request test uses new ids, the
    // update test the seeded ones.
    QString setAs(const QString &uid, const OrderRevision &revision)
    {
        return codeAs<void>(uid, [&] { return database->set(revisionRulesPath(revision.id()), OrderRevisionCloudForm::encode(revision)); });
    }
};

} // namespace

// Compares a single read with four lists of different width for the same user. A list is expected
// to succeed or fail as a whole: quoter may list "shared", but adding "hidden" to the filter
// refuses the query instead of leaving out the orders quoter can't see.
TEST_F(OrderRevisionAccessRulesTest, ReadsAndListsFollowTheOrdersViewers)
{
    // The unfiltered list, from which the narrower queries are derived. Quoter and plain are
    // refused on it, while stager and approver are allowed although no order is granted to them by
    // name.
    const CloudQuery all(kRevisionRulesRoot + "/order_revisions");
    const auto in = [&](std::initializer_list<const char *> ids) {
        CloudArray values;
        for (const char *id : ids)
            values.emplace_back(id);
        return all.where("orderId", "in", CloudValue(values));
    };
    // The columns follow the order of the five expectations in the loop below, so a new column
    // needs a matching line there.
    const struct {
        const char *uid;
        const char *get, *listAll, *listShared, *listSharedAndFresh, *listWithHidden;
    } rows[] = {
        {"root", "", "", "", "", ""},
        {"manager", "", "", "", "", ""},
        {"stager", "", "", "", "", ""},
        {"approver", "", "", "", "", ""},
        {"quoter", "", kRevisionDenied, "", "", kRevisionDenied},
        {"plain", "", kRevisionDenied, "", "", kRevisionDenied},
        {"outsider", kRevisionDenied, kRevisionDenied, kRevisionDenied, kRevisionDenied, kRevisionDenied},
        {"", kRevisionDenied, kRevisionDenied, kRevisionDenied, kRevisionDenied, kRevisionDenied},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.uid);
        const QString uid = QString::fromLatin1(row.uid);
        EXPECT_EQ(codeAs<CloudDocumentSnapshot>(uid, [&] { return database->get(revisionRulesPath("active")); }), row.get);
        EXPECT_EQ(codeAs<CloudQuerySnapshot>(uid, [&] { return database->query(all); }), row.listAll);
        EXPECT_EQ(codeAs<CloudQuerySnapshot>(uid, [&] { return database->query(all.where("orderId", "==", "shared")); }), row.listShared);
        EXPECT_EQ(codeAs<CloudQuerySnapshot>(uid, [&] { return database->query(in({"shared", "fresh"})); }), row.listSharedAndFresh);
        // The fixture stores no revision for "hidden", so the refusal expected for quoter and
        // plain can't come from a returned document; it has to come from the order id named in the
        // filter.
        EXPECT_EQ(codeAs<CloudQuerySnapshot>(uid, [&] { return database->query(in({"shared", "hidden"})); }), row.listWithHidden);
    }
    // A viewer of one order never lists another's revisions, not even through an unfiltered id.
    EXPECT_EQ(codeAs<CloudQuerySnapshot>("plain", [&] { return database->query(all.where("orderId", "==", "hidden")); }), kRevisionDenied);
    // Among the revisions seeded here only "active" has number 1, and plain may read that one
    // directly. The query is still expected to be refused, as it doesn't restrict the order id.
    EXPECT_EQ(codeAs<CloudQuerySnapshot>("plain", [&] { return database->query(all.where("revisionNumber", "==", 1)); }), kRevisionDenied);
}

// Starts from a request that is accepted, stager's on "fresh", and varies the caller, the order or
// a field. Stager and approver both see the order, yet only stager may request, so seeing an order
// is not enough.
TEST_F(OrderRevisionAccessRulesTest, ARequestIsCreatedByWhoMayRequestItNamingThemselves)
{
    // Builds revision 1 awaiting an offer, the state a new request must have. The edit runs after
    // the requester is set and can therefore override any of it, as the row "already awaiting the
    // customer" does with the status.
    const auto request = [](const char *id, const char *order, const char *requester, const std::function<void(OrderRevision::Fields &)> &edit = {}) {
        return sampleRevision(id, order, 1, OrderRevisionStatus::pendingOffer, [&](OrderRevision::Fields &f) {
            f.requestedByUserId = QString::fromLatin1(requester);
            if (edit)
                edit(f);
        });
    };
    // The two note rows pin the length limit from both sides: 9,999 characters pass and 10,000 are
    // refused. The longer note goes to "hidden", which is approved and has no seeded revision
    // either, and which stager can see.
    const struct {
        const char *name;
        const char *uid;
        OrderRevision revision;
        const char *expected;
    } rows[] = {
        {"by a member who may request", "stager", request("n1", "fresh", "stager"), kRevisionAllowed},
        {"by a manager", "manager", request("n2", "fresh", "manager"), kRevisionAllowed},
        {"by the root user", "root", request("n3", "fresh", "root"), kRevisionAllowed},
        {"by a member who may not request", "quoter", request("n4", "fresh", "quoter"), kRevisionDenied},
        {"by an approver", "approver", request("n5", "fresh", "approver"), kRevisionDenied},
        {"naming another requester", "stager", request("n6", "fresh", "manager"), kRevisionDenied},
        {"already awaiting the customer", "stager",
         request("n7", "fresh", "stager", [](OrderRevision::Fields &f) { f.status = OrderRevisionStatus::pendingCustomerApproval; }),
         kRevisionDenied},
        {"with an offer", "stager", request("n8", "fresh", "stager", [](OrderRevision::Fields &f) { f.revisionOfferId = "T-9-R1"; }),
         kRevisionDenied},
        {"with a cost", "stager", request("n9", "fresh", "stager", [](OrderRevision::Fields &f) { f.operationalCostInclVat = 10; }),
         kRevisionDenied},
        {"of an order with a pending revision", "stager", request("n10", "shared", "stager"), kRevisionDenied},
        {"of an order not approved", "stager", request("n11", "unapproved", "stager"), kRevisionDenied},
        {"of an unknown order", "stager", request("n12", "nowhere", "stager"), kRevisionDenied},
        {"from another company", "outsider", request("n13", "fresh", "outsider"), kRevisionDenied},
        {"with a note of 9,999 characters", "stager",
         request("n14", "fresh", "stager", [](OrderRevision::Fields &f) { f.reasonNote = QString(9999, QLatin1Char('x')); }), kRevisionAllowed},
        {"with a note of 10,000 characters", "stager",
         request("n15", "hidden", "stager", [](OrderRevision::Fields &f) { f.reasonNote = QString(10000, QLatin1Char('x')); }),
         kRevisionDenied},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The cleanup after this goes by the expected outcome, not the actual one. If several rows
        // fail, look at the first: a request left behind on "fresh" can affect the rows after it.
        EXPECT_EQ(setAs(row.uid, row.revision), row.expected);
        // Each allowed request ends pending on "fresh": the next one there waits for it.
        if (QString::fromLatin1(row.expected).isEmpty())
            run(admin->remove(revisionRulesPath(row.revision.id())));
    }
}

// Tries the steps a revision can take, attaching the offer, customer approval, rejection,
// cancellation and cost correction, each with allowed and refused variants. A refused row
// typically changes the caller, the starting state or one field of an accepted step.
TEST_F(OrderRevisionAccessRulesTest, UpdatesFollowTheWorkflowsSteps)
{
    // Starts from the stored revision, so that the fields not named in the changes reach the
    // database as they were.
    const auto from = [](const char *id, OrderRevisionCopyWith changes) { return revisionRulesRevision(id).copyWith(changes); };
    // Moves "awaitingOffer" on to awaiting the customer. The actor is written as the offer's
    // creator and has to be the signed-in user: quoter naming "manager" is refused.
    const auto attached = [&](const char *actor) {
        return from("awaitingOffer", {.revisionOfferId = "T-1-R3",
                                      .revisionOfferNumber = "T-1-R3",
                                      .reason = OrderRevisionReason::customerRequest,
                                      .reasonNote = "wider",
                                      .operationalCostBearer = OrderRevisionOperationalCostBearer::manufacturer,
                                      .operationalCostInclVat = 250,
                                      .status = OrderRevisionStatus::pendingCustomerApproval,
                                      .offerCreatedAt = kRevisionRulesNow,
                                      .offerCreatedByUserId = QString::fromLatin1(actor)});
    };
    const auto approved = [&](const char *actor) {
        return from("awaitingCustomer", {.status = OrderRevisionStatus::approved,
                                         .customerApprovedAt = kRevisionRulesNow,
                                         .customerApprovedByUserId = QString::fromLatin1(actor)});
    };
    // Takes the id because rejection is tried from several states. From "awaitingOffer", plain may
    // reject without any flag, being that revision's requester.
    const auto rejected = [&](const char *id, const char *actor, const QString &reason) {
        return from(id, {.status = OrderRevisionStatus::rejected,
                         .rejectedAt = kRevisionRulesNow,
                         .rejectedByUserId = QString::fromLatin1(actor),
                         .rejectionReason = reason});
    };
    // A cancellation must also drop the offer and the cost. The row "cancellation keeping the
    // offer" changes the status alone and is refused for the same manager.
    const auto cancelled = [&](const char *id) {
        return from(id, {.status = OrderRevisionStatus::cancelled, .clearRevisionOffer = true, .clearOperationalCost = true, .clearRejection = true});
    };
    // Edits a copy of the raw fields, for changes that no step may carry along, such as another
    // revision number, group or requested configuration.
    const auto withFields = [](const OrderRevision &revision, const std::function<void(OrderRevision::Fields &)> &edit) {
        OrderRevision::Fields fields = revision.fields();
        edit(fields);
        return OrderRevision(std::move(fields));
    };
    // Cancelling an approved revision depends on its order: "active" is number 1 and the active
    // number of "shared" is 1, so a manager may cancel it, while "superseded" is number 2 where
    // "moved" has 3, so it is refused. Being root or manager doesn't lift the workflow either:
    // root can't change a number, and a manager can't approve before the offer. A reason made only
    // of spaces counts as missing.
    const struct {
        const char *name;
        const char *uid;
        OrderRevision revision;
        const char *expected;
    } rows[] = {
        {"the offer attached by a quoter", "quoter", attached("quoter"), kRevisionAllowed},
        {"the offer attached by the root user", "root", attached("root"), kRevisionAllowed},
        {"the offer attached by a member who may not", "plain", attached("plain"), kRevisionDenied},
        {"the offer attached naming another", "quoter", attached("manager"), kRevisionDenied},
        {"the offer attached with a changed number", "quoter",
         withFields(attached("quoter"), [](OrderRevision::Fields &f) { f.revisionNumber = 9; }), kRevisionDenied},
        {"the offer attached with an approval", "quoter",
         withFields(attached("quoter"), [](OrderRevision::Fields &f) { f.customerApprovedAt = kRevisionRulesNow; }), kRevisionDenied},
        {"the offer attached twice", "quoter",
         from("awaitingCustomer", {.revisionOfferId = "T-1-R9", .offerCreatedByUserId = "quoter"}), kRevisionDenied},
        {"the customer's approval by an approver", "approver", approved("approver"), kRevisionAllowed},
        {"the customer's approval by a quoter", "quoter", approved("quoter"), kRevisionAllowed},
        {"the customer's approval by a member who may not", "plain", approved("plain"), kRevisionDenied},
        {"approval before the offer", "manager",
         from("awaitingOffer", {.status = OrderRevisionStatus::approved, .customerApprovedAt = kRevisionRulesNow, .customerApprovedByUserId = "manager"}),
         kRevisionDenied},
        {"approval with a changed configuration", "approver",
         withFields(approved("approver"), [](OrderRevision::Fields &f) { f.requestedConfiguration.aFull = 9; }), kRevisionDenied},
        {"rejection by the requester", "plain", rejected("awaitingOffer", "plain", "too late"), kRevisionAllowed},
        {"rejection by a quoter", "quoter", rejected("awaitingOffer", "quoter", "too late"), kRevisionAllowed},
        {"rejection awaiting the customer by a member who may not", "plain", rejected("awaitingCustomer", "plain", "no"), kRevisionDenied},
        {"rejection without a reason", "manager", rejected("awaitingOffer", "manager", "  "), kRevisionDenied},
        {"rejection with a reason of 10,000 characters", "manager", rejected("awaitingOffer", "manager", QString(10000, QLatin1Char('r'))),
         kRevisionDenied},
        {"rejection of an approved revision", "manager", rejected("active", "manager", "no"), kRevisionDenied},
        {"cancellation awaiting the customer by a manager", "manager", cancelled("awaitingCustomer"), kRevisionAllowed},
        {"cancellation by a quoter", "quoter", cancelled("awaitingCustomer"), kRevisionDenied},
        {"cancellation of the active revision", "manager", cancelled("active"), kRevisionAllowed},
        {"cancellation of a superseded revision", "manager", cancelled("superseded"), kRevisionDenied},
        {"cancellation of a rejected revision", "root", cancelled("refused"), kRevisionDenied},
        {"cancellation keeping the offer", "manager", from("awaitingCustomer", {.status = OrderRevisionStatus::cancelled}), kRevisionDenied},
        {"the cost corrected by a manager", "manager", from("awaitingCustomer", {.operationalCostInclVat = 650}), kRevisionAllowed},
        {"the cost corrected by a quoter", "quoter", from("awaitingCustomer", {.operationalCostInclVat = 650}), kRevisionDenied},
        {"the note changed without a step", "manager", from("awaitingCustomer", {.reasonNote = "later"}), kRevisionDenied},
        {"the number changed by the root user", "root",
         withFields(revisionRulesRevision("refused"), [](OrderRevision::Fields &f) { f.revisionNumber = 7; }), kRevisionDenied},
        {"the group changed by a manager", "manager",
         withFields(revisionRulesRevision("active"), [](OrderRevision::Fields &f) { f.groupedOrderIds = QStringList{"shared", "fresh"}; }),
         kRevisionDenied},
        {"a step by a member of another company", "outsider", cancelled("awaitingCustomer"), kRevisionDenied},
        {"a step on an order the caller does not see", "plain", rejected("superseded", "plain", "no"), kRevisionDenied},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The reset after this runs whatever the outcome, so an unexpectedly accepted step doesn't
        // reach the next row. It looks the revision up by id, which means a new row must use one
        // of the fixture's ids.
        EXPECT_EQ(setAs(row.uid, row.revision), row.expected);
        // Back to the stored state for the next row.
        run(admin->set(revisionRulesPath(row.revision.id()), OrderRevisionCloudForm::encode(revisionRulesRevision(row.revision.id()))));
    }
}

// Deletion is refused even to root and managers, who may cancel a revision instead. The request
// test can remove its documents only because it does so through admin.
TEST_F(OrderRevisionAccessRulesTest, NobodyDeletesARevision)
{
    for (const char *uid : {"root", "manager", "stager", "quoter"}) {
        SCOPED_TRACE(uid);
        EXPECT_EQ(codeAs<void>(uid, [&] { return database->remove(revisionRulesPath("refused")); }), kRevisionDenied);
        // An id that was never stored gives the same refusal, so the outcome doesn't hinge on the
        // document being there.
        EXPECT_EQ(codeAs<void>(uid, [&] { return database->remove(revisionRulesPath("missing")); }), kRevisionDenied);
    }
}
