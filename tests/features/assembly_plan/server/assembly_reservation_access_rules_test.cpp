/*
 * Checks who may read and write assembly reservations when requests go through the application's
 * server side. The fixture seeds two companies and one reservation through `admin`, and the tests
 * then act through `database` as whichever user is signed in. Outcomes are compared as codes,
 * where an empty code means the call went through. The write test takes a whole document, either
 * freshly encoded or read back from r1, lets a case alter it, and sends it with the case's user.
 * Its cases share one database, so the loop has to restore the reservations after each of them.
 */
#include "core/app/cloud_server_side.h"
#include "features/assembly_plan/repositories/assembly_reservation_cloud_form.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"
#include "support/assembly_reservation_store_samples.h"
#include "support/coded_outcome.h"

#include <functional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// The path lies inside company c1, which is why the manager of c2 counts as a stranger in the
// cases below.
const QString kReservationRulesCollection = QStringLiteral("companies/c1/modular_tank/root/assembly_reservations");
const char *const kReservationRulesDenied = "permission-denied";

enum class ReservationRulesOp { Create, Update, Delete };

// The stored form of a reservation by that creator, changed as a case needs.
CloudMap reservationRulesDocument(const QString &id, const QString &creator, const std::function<void(CloudMap &)> &change = {})
{
    // The change runs on the encoded map and not on the model's fields, so a case can drop a key
    // or store a malformed value directly, as "no type" and "an anchor of another form" do.
    CloudMap document = AssemblyReservationCloudForm::encode(
        storeSampleReservation(id, "2025-03-03", [&](AssemblyReservation::Fields &f) { f.createdByUserId = creator; }));
    if (change)
        change(document);
    return document;
}

// Builds `count` day keys, the first one given and the rest counted up from 2025-03-04 whatever
// the first is. So (14) runs from 2025-03-03 to 2025-03-16, while (3, "2025-03-02") gives 03-02,
// 03-04 and 03-05. At least one key is returned, and a count above 29 would run past 2025-03-31.
CloudArray reservationRulesKeys(int count, const QString &first = QStringLiteral("2025-03-03"))
{
    CloudArray keys{CloudValue(first)};
    for (int day = 4; keys.size() < size_t(count); ++day)
        keys.emplace_back(QStringLiteral("2025-03-%1").arg(day, 2, 10, QLatin1Char('0')));
    return keys;
}

// Company c1 under the application's server side: the root user, a manager, an approver, a
// quoting member ("quoter"), an assembling member ("assembler", enterAssemblyAndDelivery) and one
// without any flag; c2 with a manager ("outsider"). "r1" was made by the approver.
class AssemblyReservationAccessRulesTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        reopen(cloudServerSide(QStringLiteral("root@example.com")));
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        // Writes two documents for each user: the global one ties the uid to a company and marks
        // it active, the one below the company carries the flags. `flags` is taken by value, so
        // adding name and email changes only this call's copy.
        const auto member = [&seed](const char *uid, const char *company, CloudMap flags, const QString &email = {}) {
            const QString address = email.isEmpty() ? QString::fromLatin1(uid) + "@x.com" : email;
            seed.set(QStringLiteral("global_users/") + QString::fromLatin1(uid), {{"companyId", company}, {"isActive", true}, {"email", address}});
            flags.insert("name", uid);
            flags.insert("email", address);
            seed.set(QStringLiteral("companies/%1/users/%2").arg(QString::fromLatin1(company), QString::fromLatin1(uid)), flags);
        };
        // Root gets no flag at all. What sets it apart from "plain" is its address, which must
        // stay equal to the one handed to cloudServerSide above.
        member("root", "c1", {}, QStringLiteral("root@example.com"));
        member("manager", "c1", {{"isManager", true}});
        member("approver", "c1", {{"approveOrders", true}});
        member("quoter", "c1", {{"createQuotes", true}});
        member("assembler", "c1", {{"enterAssemblyAndDelivery", true}});
        member("plain", "c1", {});
        member("outsider", "c2", {{"isManager", true}});
        seed.set(path("r1"), reservationRulesDocument("r1", "approver"));
        // A fatal failure in SetUp keeps the test body from running, so no access case is judged
        // against a half-seeded database.
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    static QString path(const QString &id) { return kReservationRulesCollection + '/' + id; }

    // Signs in first and only then invokes `call`. The operation is passed as a callable because a
    // QCoro task starts running as soon as it is created, so a ready-made task would already have
    // begun under the previous user.
    QString as(const char *uid, const std::function<QCoro::Task<void>()> &call)
    {
        signInAs(QString::fromLatin1(uid));
        return codeOf(call());
    }
};

} // namespace

TEST_F(AssemblyReservationAccessRulesTest, EveryMemberReadsTheWholePlanAndNobodyElse)
{
    // Covers March 2025, the month of r1's anchor 2025-03-03. The loop also sends a query without
    // bounds, so reading the plan does not depend on a date filter.
    const CloudQuery range = CloudQuery(kReservationRulesCollection)
                                 .where("reservationDate", ">=", "2025-03-01")
                                 .where("reservationDate", "<=", "2025-03-31")
                                 .orderBy("reservationDate");
    for (const char *uid : {"root", "manager", "approver", "quoter", "assembler", "plain"}) {
        SCOPED_TRACE(uid);
        signInAs(QString::fromLatin1(uid));
        EXPECT_EQ(codeOf(database->get(path("r1"))), QString());
        EXPECT_EQ(codeOf(database->query(range)), QString());
        EXPECT_EQ(codeOf(database->query(CloudQuery(kReservationRulesCollection))), QString());
    }
    signInAs("outsider");
    // A direct read and a query are checked separately, since a user from another company must be
    // refused on both ways to the data.
    EXPECT_EQ(codeOf(database->get(path("r1"))), QString::fromLatin1(kReservationRulesDenied));
    EXPECT_EQ(codeOf(database->query(range)), QString::fromLatin1(kReservationRulesDenied));
    signInAs("");
    EXPECT_EQ(codeOf(database->get(path("r1"))), QString::fromLatin1(kReservationRulesDenied));
}

TEST_F(AssemblyReservationAccessRulesTest, WritesTakeAPlannerAndAWellFormedReservation)
{
    // One row is one write attempt. For Create, the row's uid also becomes the document's creator
    // unless `change` replaces it; Update starts from the stored r1, whose creator is the
    // approver. `expected` is the resulting code, with "" for a write that goes through. Most
    // refused rows with a `change` use a user who succeeds in a plain row, so that the change
    // alone explains the refusal.
    const struct {
        const char *name;
        const char *uid;
        ReservationRulesOp op;
        QString id;
        std::function<void(CloudMap &)> change; // on a new one by the caller, or on r1 as stored
        const char *expected;
    } cases[] = {
        {"the approver creates", "approver", ReservationRulesOp::Create, "r2", {}, ""},
        {"a manager creates", "manager", ReservationRulesOp::Create, "r2", {}, ""},
        {"the root user creates", "root", ReservationRulesOp::Create, "r2", {}, ""},
        {"a quoting member creates", "quoter", ReservationRulesOp::Create, "r2", {}, kReservationRulesDenied},
        {"an assembling member creates", "assembler", ReservationRulesOp::Create, "r2", {}, kReservationRulesDenied},
        {"a member without flags creates", "plain", ReservationRulesOp::Create, "r2", {}, kReservationRulesDenied},
        {"another company's manager creates", "outsider", ReservationRulesOp::Create, "r2", {}, kReservationRulesDenied},
        {"a new one names another creator", "approver", ReservationRulesOp::Create, "r2",
         [](CloudMap &d) { d.insert("createdByUserId", "manager"); }, kReservationRulesDenied},
        {"a day block", "approver", ReservationRulesOp::Create, "r2", [](CloudMap &d) { d.insert("type", "dayBlock"); }, ""},
        {"a retired type", "approver", ReservationRulesOp::Create, "r2", [](CloudMap &d) { d.insert("type", "crew"); }, kReservationRulesDenied},
        {"no type", "approver", ReservationRulesOp::Create, "r2", [](CloudMap &d) { d.remove("type"); }, kReservationRulesDenied},
        {"fourteen days", "approver", ReservationRulesOp::Create, "r2", [](CloudMap &d) { d.insert("reservationDateKeys", reservationRulesKeys(14)); }, ""},
        {"fifteen days", "approver", ReservationRulesOp::Create, "r2",
         [](CloudMap &d) { d.insert("reservationDateKeys", reservationRulesKeys(15)); }, kReservationRulesDenied},
        {"days that do not start at the anchor", "approver", ReservationRulesOp::Create, "r2",
         [](CloudMap &d) { d.insert("reservationDateKeys", reservationRulesKeys(3, "2025-03-02")); }, kReservationRulesDenied},
        {"days out of order", "approver", ReservationRulesOp::Create, "r2",
         [](CloudMap &d) { d.insert("reservationDateKeys", CloudArray{CloudValue("2025-03-03"), CloudValue("2025-03-05"), CloudValue("2025-03-04")}); },
         kReservationRulesDenied},
        {"a day that does not exist", "approver", ReservationRulesOp::Create, "r2",
         [](CloudMap &d) { d.insert("reservationDateKeys", CloudArray{CloudValue("2025-03-03"), CloudValue("2025-03-32")}); }, kReservationRulesDenied},
        {"an anchor of another form", "approver", ReservationRulesOp::Create, "r2", [](CloudMap &d) { d.insert("reservationDate", "2025-3-3"); },
         kReservationRulesDenied},
        {"an impossible anchor", "approver", ReservationRulesOp::Create, "r2", [](CloudMap &d) { d.insert("reservationDate", "2025-02-30"); },
         kReservationRulesDenied},
        {"a stored id of another document", "approver", ReservationRulesOp::Create, "r2", [](CloudMap &d) { d.insert("id", "r9"); },
         kReservationRulesDenied},
        {"the manager moves the approver's reservation", "manager", ReservationRulesOp::Update, "r1",
         [](CloudMap &d) {
             d.insert("reservationDate", "2025-03-10");
             d.insert("updatedAt", CloudTimestamp(1'741'000'000'000'000));
         },
         ""},
        {"a quoting member changes the note", "quoter", ReservationRulesOp::Update, "r1", [](CloudMap &d) { d.insert("note", "mine"); },
         kReservationRulesDenied},
        {"the creator is changed", "manager", ReservationRulesOp::Update, "r1", [](CloudMap &d) { d.insert("createdByUserId", "manager"); },
         kReservationRulesDenied},
        {"the creation time is changed", "approver", ReservationRulesOp::Update, "r1",
         [](CloudMap &d) { d.insert("createdAt", CloudTimestamp(1'741'000'000'000'000)); }, kReservationRulesDenied},
        {"an update takes fifteen days", "manager", ReservationRulesOp::Update, "r1",
         [](CloudMap &d) { d.insert("reservationDateKeys", reservationRulesKeys(15)); }, kReservationRulesDenied},
        {"the approver deletes", "approver", ReservationRulesOp::Delete, "r1", {}, ""},
        {"the root user deletes", "root", ReservationRulesOp::Delete, "r1", {}, ""},
        {"a quoting member deletes", "quoter", ReservationRulesOp::Delete, "r1", {}, kReservationRulesDenied},
        // A missing document is answered as a stored one.
        {"a quoting member deletes what is not there", "quoter", ReservationRulesOp::Delete, "r9", {}, kReservationRulesDenied},
        {"the approver deletes what is not there", "approver", ReservationRulesOp::Delete, "r9", {}, ""},
    };
    // Read back once through `admin` before any case runs. Update cases alter copies of it, so
    // fields they leave alone, such as createdAt, keep exactly their stored values, and the
    // restore step writes the same map back.
    const CloudMap stored = run(admin->get(path("r1"))).data;
    for (const auto &ruleCase : cases) {
        SCOPED_TRACE(ruleCase.name);
        // The id goes into both the document and the path, so they agree by default. "A stored id
        // of another document" breaks that on purpose: its map says r9 while it is written to r2.
        CloudMap document =
            ruleCase.op == ReservationRulesOp::Update ? stored : reservationRulesDocument(ruleCase.id, QString::fromLatin1(ruleCase.uid));
        // Rows given {} hold an empty std::function, and calling one would throw
        // std::bad_function_call.
        if (ruleCase.change)
            ruleCase.change(document);
        // The explicit return type lets both branches return their task as it is. The lambda
        // captures by reference, which holds because `as` calls it before this statement ends.
        const QString code = as(ruleCase.uid, [&]() -> QCoro::Task<void> {
            if (ruleCase.op == ReservationRulesOp::Delete)
                return database->remove(path(ruleCase.id));
            return database->set(path(ruleCase.id), document);
        });
        // The code becomes a std::string so that the comparison with the `const char *` goes by
        // content and a failure prints readable text.
        EXPECT_EQ(code.toStdString(), ruleCase.expected);
        // Back to the fixture's state.
        CloudWriteBatch restore;
        // Covers each id a case may have touched: r1 may have been moved or deleted, r2 created,
        // and r9 is only ever a delete target. Without it, a "creates" row would meet the r2 left
        // by the row before and no longer be a creation.
        restore.set(path("r1"), stored).remove(path("r2")).remove(path("r9"));
        // Fatal on purpose, because the remaining cases would otherwise start from an unknown
        // state.
        ASSERT_EQ(codeOf(admin->commit(restore)), QString());
    }
}
