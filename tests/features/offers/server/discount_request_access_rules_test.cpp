/*
 * Checks who may read, create, change and delete discount requests by signing in as a seeded
 * member, making one database call and comparing its error code with the expected one. An empty
 * code means the call went through. The fixture seeds members, offers and requests through the
 * admin handle, which the tests also use to read and restore documents whoever is signed in. Calls
 * under test go through the database handle, and the signed-in user is state shared between them:
 * a direct call acts as the member who signed in last. Tables drive the checks, and their loops
 * put the stored documents back after a row that may have changed them.
 */
#include "core/app/cloud_server_side.h"
#include "platform/cloud/cloud_test_support.h"

#include <functional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const QString kRequestRulesRoot = QStringLiteral("companies/c1/modular_tank/root");
// Has to stay below kRequestRulesRoot: objects at namespace scope in one source file are
// initialised in the order of their definition, and this one is built from the other.
const QString kRequestRulesPath = kRequestRulesRoot + QStringLiteral("/discount_requests");
// Compared with the result of codeOf. Tables use "" for an allowed call, which equals a null
// QString as well.
const char *const kRequestDenied = "permission-denied";

// Company c1 under the application's server side: the root user by address, two managers, two
// quoting members, one with viewAllRecords and one without flags; c2 with a manager. Offers: "own"
// of quoter (shared with plain), "legacy" without module counts and the revision offer "rev", both
// of quoter, and "foreign" of the manager. Requests: "pending" of quoter on own, assigned to the
// manager; "done", completed, on own; "other" of quoter2 on foreign, assigned to manager2.
class DiscountRequestAccessRulesTest : public CloudDatabaseTest {
protected:
    // Collects the whole seed in one batch and commits it at the end. The assert on that commit
    // matters: a fatal failure in SetUp keeps the test body from running against half a world.
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        reopen(cloudServerSide(QStringLiteral("root@example.com")));
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        // A member takes two documents: global_users names the company and
        // companies/<company>/users holds the flags. Thus member("quoter", "c1", ...) writes
        // global_users/quoter and companies/c1/users/quoter.
        const auto member = [&seed](const char *uid, const char *company, CloudMap flags) {
            seed.set(QStringLiteral("global_users/") + QString::fromLatin1(uid), {{"companyId", company}, {"isActive", true}});
            flags.insert("name", uid);
            if (!flags.contains("email"))
                flags.insert("email", QString::fromLatin1(uid) + "@x.com");
            seed.set(QStringLiteral("companies/%1/users/%2").arg(QString::fromLatin1(company), QString::fromLatin1(uid)), flags);
        };
        // Has no flag at all, so the rights it shows in the tables come from its address equalling
        // the one handed to reopen.
        member("rootMail", "c1", {{"email", "root@example.com"}});
        member("manager", "c1", {{"isManager", true}});
        member("manager2", "c1", {{"isManager", true}});
        member("quoter", "c1", {{"createQuotes", true}});
        member("quoter2", "c1", {{"createQuotes", true}});
        member("viewAll", "c1", {{"viewAllRecords", true}});
        member("plain", "c1", {});
        member("outsider", "c2", {{"isManager", true}});
        // A null sharedWith and a false modules or revision leave their field out of the document
        // instead of storing an empty value, so the rules meet absent fields here.
        const auto offer = [&seed](const char *id, const char *creator, bool modules, bool revision, const char *sharedWith) {
            CloudMap fields{{"id", id}, {"customerTitle", "Işık"}, {"createdByUserId", creator}};
            if (modules)
                fields.insert("aFull", 2);
            if (revision)
                fields.insert("isRevision", true);
            if (sharedWith)
                fields.insert("visibleToUserIds", CloudArray{CloudValue(sharedWith)});
            seed.set(kRequestRulesRoot + "/offers/" + id, fields);
        };
        offer("own", "quoter", true, false, "plain");
        offer("legacy", "quoter", false, false, nullptr);
        offer("rev", "quoter", true, true, nullptr);
        offer("foreign", "manager", true, false, nullptr);
        seed.set(requestPath("pending"), requestFields("pending", "own", "quoter", "manager"));
        // Differs from "pending" in id and status alone. It has no completedAt or
        // completedByUserId, so the refusals on it rest on the status.
        CloudMap done = requestFields("done", "own", "quoter", "manager");
        done.insert("status", "completed");
        seed.set(requestPath("done"), done);
        seed.set(requestPath("other"), requestFields("other", "foreign", "quoter2", "manager2"));
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    static QString requestPath(const QString &id) { return kRequestRulesPath + QLatin1Char('/') + id; }
    // A complete request that the rules accept from a quoting requester on a suitable offer. Tests
    // alter a field or two of it, so a refusal can be traced to that change.
    static CloudMap requestFields(const QString &id, const QString &offerId, const QString &requester, const QString &manager)
    {
        return {{"id", id},
                {"offerId", offerId},
                {"offerNumber", offerId},
                {"customerTitle", "Işık"},
                {"requestedByUserId", requester},
                {"assignedManagerUserId", manager},
                {"reason", "Bulk order"},
                {"status", "pending"},
                {"requestedAt", CloudTimestamp(1'700'000'000'000'000)},
                {"schemaVersion", 3}};
    }

    // Signing in comes first and stays in force after the return, also for later direct calls on
    // the database.
    QString getAs(const char *uid, const QString &id)
    {
        signInAs(QString::fromLatin1(uid));
        return codeOf(database->get(requestPath(id)));
    }
    QString listAs(const char *uid, const CloudQuery &query)
    {
        signInAs(QString::fromLatin1(uid));
        return codeOf(database->query(query));
    }
    // Serves creates and changes alike: which of the two the rules judge depends on whether the id
    // already holds a document. Callers pass the complete document, not just the altered fields.
    QString setAs(const char *uid, const QString &id, const CloudMap &fields)
    {
        signInAs(QString::fromLatin1(uid));
        return codeOf(database->set(requestPath(id), fields));
    }
    // Reads through admin, so the result doesn't depend on the member signed in at that moment.
    CloudMap stored(const QString &id) { return valueOf(admin->get(requestPath(id))).data; }
};

} // namespace

TEST_F(DiscountRequestAccessRulesTest, ReadsAreForDecidersRequestersAndViewersOfTheOffer)
{
    // Being const, it stays the bare listing; the where calls below yield narrower queries from
    // it.
    const CloudQuery all(kRequestRulesPath);
    const char *d = kRequestDenied;
    // Reading goes further than deciding: manager2 reads "pending" although it is assigned to
    // another. A list is judged by its filter, not by what it finds: plain may list its own
    // requests though it has none, while quoter2 may not list those on "foreign" though the one
    // stored there is its own. The viewAll member gets both requests singly but not the bare
    // listing.
    const struct {
        const char *uid;
        const char *pending, *other, *listAll, *listOwn, *listOwnOffer, *listForeignOffer;
    } rows[] = {
        {"rootMail", "", "", "", "", "", ""},   {"manager", "", "", "", "", "", ""},    {"manager2", "", "", "", "", "", ""},
        {"quoter", "", d, d, "", "", d},        {"quoter2", d, "", d, "", d, d},        {"plain", "", d, d, "", "", d},
        {"viewAll", "", "", d, "", "", ""},     {"outsider", d, d, d, d, d, d},         {"", d, d, d, d, d, d},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.uid);
        const QString uid = QString::fromLatin1(row.uid);
        EXPECT_EQ(getAs(row.uid, "pending"), row.pending);
        EXPECT_EQ(getAs(row.uid, "other"), row.other);
        EXPECT_EQ(listAs(row.uid, all), row.listAll);
        // The offers list's badge query of a member who is no manager.
        EXPECT_EQ(listAs(row.uid, all.where("requestedByUserId", "==", uid).where("status", "in", CloudArray{CloudValue("pending")})),
                  row.listOwn);
        EXPECT_EQ(listAs(row.uid, all.where("offerId", "==", "own")), row.listOwnOffer);
        // The extra status filter and the limit of one must not open the list to members who can't
        // view "foreign".
        EXPECT_EQ(listAs(row.uid, all.where("offerId", "==", "foreign").where("status", "==", "pending").limit(1)), row.listForeignOffer);
    }
    // Filtering by requester helps just when the requester is the caller.
    EXPECT_EQ(listAs("quoter", all.where("requestedByUserId", "==", "quoter2")), kRequestDenied);
    // The filter value begins with an offer quoter may view and ends at one it may not; it has to
    // count as an id, not as a path to be resolved.
    EXPECT_EQ(listAs("quoter", all.where("offerId", "==", "own/../foreign")), kRequestDenied);
}

TEST_F(DiscountRequestAccessRulesTest, OnlyQuotingStaffRequestOnOrdinaryOffersTheyView)
{
    using Change = std::function<void(CloudMap &)>;
    const Change none = [](CloudMap &) {};
    // The length limit applies to the trimmed reason: a space, 500 letters and a space make 502
    // characters and pass, while 501 letters don't. The other refused rows each break one
    // condition of the request, the offer or the caller.
    const struct {
        const char *what;
        const char *uid;
        const char *offer;
        Change change;
        const char *expected;
    } rows[] = {
        {"a quoter on an offer of theirs", "quoter", "own", none, ""},
        {"a reason of 500 characters", "quoter", "own", [](CloudMap &r) { r.insert("reason", " " + QString(500, 'x') + " "); }, ""},
        {"a reason of 501 characters", "quoter", "own", [](CloudMap &r) { r.insert("reason", QString(501, 'x')); }, kRequestDenied},
        {"in another's name", "quoter", "own", [](CloudMap &r) { r.insert("requestedByUserId", "quoter2"); }, kRequestDenied},
        {"already completed", "quoter", "own", [](CloudMap &r) { r.insert("status", "completed"); }, kRequestDenied},
        {"with a resolution field", "quoter", "own", [](CloudMap &r) { r.insert("rejectionReason", "no"); }, kRequestDenied},
        {"an offer without module counts", "quoter", "legacy", none, kRequestDenied},
        {"a revision offer", "quoter", "rev", none, kRequestDenied},
        {"an offer the quoter cannot view", "quoter", "foreign", none, kRequestDenied},
        {"a missing offer", "quoter", "gone", none, kRequestDenied},
        {"an offer id naming a path", "quoter", "x/../own", none, kRequestDenied},
        {"a viewer without createQuotes", "plain", "own", none, kRequestDenied},
        {"see-all without createQuotes", "viewAll", "own", none, kRequestDenied},
        {"a manager", "manager", "own", none, kRequestDenied},
        {"the root user", "rootMail", "own", none, kRequestDenied},
        {"another company's manager", "outsider", "own", none, kRequestDenied},
    };
    for (const auto &row : rows) {
        // The requester is the caller by default, so managers and the root user are refused for
        // who they are, not for a wrong name.
        CloudMap request = requestFields("new", QString::fromLatin1(row.offer), QString::fromLatin1(row.uid), "manager");
        // Runs last so that a row can overwrite the defaults, as the one in another's name does.
        row.change(request);
        EXPECT_EQ(setAs(row.uid, "new", request), row.expected) << row.what;
        // Without this a row following an accepted one would be judged as a change of an existing
        // request instead of a create. After a refused row there is nothing to remove.
        run(admin->remove(requestPath("new")));
    }
    // An offer and its request written together: the request sees the offer the batch makes.
    signInAs("quoter");
    // The offer "fresh" isn't stored yet. Judged against stored documents alone, its request would
    // be refused like the one on "gone".
    CloudWriteBatch together;
    together.set(kRequestRulesRoot + "/offers/fresh", {{"id", "fresh"}, {"aFull", 1}, {"createdByUserId", "quoter"}})
        .set(requestPath("fresh"), requestFields("fresh", "fresh", "quoter", "manager"));
    EXPECT_EQ(codeOf(database->commit(together)), "");
}

TEST_F(DiscountRequestAccessRulesTest, APendingRequestIsCancelledByItsRequesterOrDecidedByItsManager)
{
    using Change = std::function<void(CloudMap &)>;
    const auto completedBy = [](const char *uid) {
        // Copies the pointer, not the text; that holds because callers pass string literals, which
        // live as long as the program.
        return Change([uid](CloudMap &r) {
            r.insert("status", "completed");
            r.insert("completedAt", CloudTimestamp(1'700'000'100'000'000));
            r.insert("completedByUserId", uid);
        });
    };
    const auto rejectedBy = [](const char *uid, QString reason) {
        return Change([uid, reason](CloudMap &r) {
            r.insert("status", "rejected");
            r.insert("rejectedAt", CloudTimestamp(1'700'000'100'000'000));
            r.insert("rejectedByUserId", uid);
            r.insert("rejectionReason", reason);
        });
    };
    const Change cancel = [](CloudMap &r) { r.insert("status", "cancelled"); };
    // Deciding takes the assigned manager or the root user, and the name written must be the
    // caller's. A finished request accepts neither a cancellation nor a rejection.
    const struct {
        const char *what;
        const char *uid;
        const char *request;
        Change change;
        const char *expected;
    } rows[] = {
        {"the requester cancels", "quoter", "pending", cancel, ""},
        {"the requester cancels and rewrites the reason", "quoter", "pending",
         [&](CloudMap &r) {
             // Cancelling alone is allowed to the requester, so the refusal comes from the reason
             // changed along with it.
             cancel(r);
             r.insert("reason", "Changed");
         },
         kRequestDenied},
        {"the assigned manager cancels", "manager", "pending", cancel, kRequestDenied},
        {"the assigned manager completes", "manager", "pending", completedBy("manager"), ""},
        {"the assigned manager completes in another's name", "manager", "pending", completedBy("manager2"), kRequestDenied},
        {"another manager completes", "manager2", "pending", completedBy("manager2"), kRequestDenied},
        {"the root user completes", "rootMail", "pending", completedBy("rootMail"), ""},
        {"the requester completes", "quoter", "pending", completedBy("quoter"), kRequestDenied},
        {"the assigned manager rejects", "manager", "pending", rejectedBy("manager", "Too low"), ""},
        {"a rejection reason of 501 characters", "manager", "pending", rejectedBy("manager", QString(501, 'x')), kRequestDenied},
        {"a rejection that moves the request", "manager", "pending",
         [&](CloudMap &r) {
             // The rejection itself is valid and "foreign" belongs to this manager, which leaves
             // the moved offerId as the ground for refusal.
             rejectedBy("manager", "no")(r);
             r.insert("offerId", "foreign");
         },
         kRequestDenied},
        {"an unknown status", "manager", "pending", [](CloudMap &r) { r.insert("status", "approved"); }, kRequestDenied},
        {"pending again with a new reason", "quoter", "pending", [](CloudMap &r) { r.insert("reason", "Other"); }, kRequestDenied},
        {"a completed request cancelled", "quoter", "done", cancel, kRequestDenied},
        {"a completed request rejected", "manager", "done", rejectedBy("manager", "no"), kRequestDenied},
        {"another company's manager", "outsider", "pending", completedBy("outsider"), kRequestDenied},
    };
    for (const auto &row : rows) {
        const CloudMap before = stored(QString::fromLatin1(row.request));
        CloudMap after = before;
        row.change(after);
        EXPECT_EQ(setAs(row.uid, QString::fromLatin1(row.request), after), row.expected) << row.what;
        // Puts the request back to its earlier state; otherwise the row after an accepted
        // cancellation would find it already finished.
        run(admin->set(requestPath(QString::fromLatin1(row.request)), before));
    }
    // The repository's patch form: an update of the listed fields only.
    signInAs("quoter");
    // The loop has restored "pending", so this starts from an open request. It sends the status by
    // itself and must be allowed like the full write with the same change.
    EXPECT_EQ(codeOf(database->update(requestPath("pending"), {{"status", CloudValue("cancelled")}})), "");
}

TEST_F(DiscountRequestAccessRulesTest, NobodyDeletesARequest)
{
    // The list holds the requester and the assigned manager, who may both finish this request. No
    // restore is needed between attempts, since none is expected to remove it.
    for (const char *uid : {"rootMail", "manager", "quoter", "plain"}) {
        signInAs(QString::fromLatin1(uid));
        EXPECT_EQ(codeOf(database->remove(requestPath("pending"))), kRequestDenied) << uid;
    }
}
