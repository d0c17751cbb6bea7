/*
 * Runs the account deletion server function against a seeded database and checks what disappears
 * and what stays. A call made by a company's root administrator removes the whole company, and a
 * call by anyone else removes just the caller; the stored member record decides this, not the
 * request. The fixture reads the database file directly, so a test can take a snapshot of
 * unrelated rows, make the call and require those rows to be identical afterwards. Further tests
 * make one step fail and require a second call to finish the work.
 */
#include "core/app/cloud_server_side.h"
#include "features/account_deletion/server/account_deletion_server_function.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"

#include <QSet>
#include <QStringList>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Company c_1% (ids hold "_" and "%", the wildcards of LIKE): the root administrator root_%1,
// three members with global users, one member whose account no global user names, and one whose
// global user belongs to another company. Beside it two companies whose paths a careless prefix
// match would take (cX1Y, c_1%-b), each with a member, a global user and records.
class AccountDeletionServerFunctionTest : public CloudDatabaseTest {
protected:
    // Members with both a member record and a global user; together with root_%1 and legacy_4 they
    // are the accounts that must go with the company.
    inline static const QStringList kOtherMembers = {"m_1", "m%2", "m3"};

    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        // Reopens the database with the application's server side, which the calls to the deletion
        // function below go through.
        reopen(cloudServerSide());
        CloudWriteBatch seed;
        // Queues the documents in the batch but sets up the account at once. The indexed flag
        // decides whether a global user points from the uid back to the company.
        const auto member = [&](const QString &company, const QString &uid, bool isRoot, bool indexed) {
            seed.set("companies/" + company + "/users/" + uid, {{"id", uid}, {"email", uid + "@accounts.test"}, {"isRoot", isRoot}});
            if (indexed)
                seed.set("global_users/" + uid, {{"companyId", company}, {"email", uid + "@accounts.test"}, {"isActive", true}});
            signedIn(uid);
        };
        seed.set("companies/c_1%", {{"companyId", "c_1%"}});
        member("c_1%", "root_%1", true, true);
        for (const QString &uid : kOtherMembers)
            member("c_1%", uid, false, true);
        // No global user leads to this account, so a company deletion has to find it through the
        // company's own member records.
        member("c_1%", "legacy_4", false, false);
        // Listed as a member here, while its global user, set next, names cX1Y. Deleting c_1% must
        // remove this member record and leave the account alone.
        member("c_1%", "shared_5", false, false);
        seed.set("global_users/shared_5", {{"companyId", "cX1Y"}, {"email", "shared_5@accounts.test"}});
        seed.set("companies/c_1%/users/root_%1/session_events/e_1", {{"type", "login"}})
            .set("companies/c_1%/users/m_1/active_session/current", {{"deviceId", "d1"}})
            .set("companies/c_1%/modular_tank/root/offers/o%1", {{"total", 12.5}})
            .set("companies/c_1%/modular_tank/root/orders/w_1", {{"status", "approved"}})
            .set("companies/c_1%/app_config/global", {{"minimumVersion", "1.0.0"}});
        // Read as a LIKE pattern, c_1% matches cX1Y: "_" takes the X and "%" takes the Y. The
        // other id simply begins with c_1%, so it would fall to a prefix match without a closing
        // slash.
        for (const QString &company : {QStringLiteral("cX1Y"), QStringLiteral("c_1%-b")}) {
            const QString uid = company == "cX1Y" ? "z_1" : "b_1";
            seed.set("companies/" + company, {{"companyId", company}})
                .set("companies/" + company + "/modular_tank/root/offers/o%1", {{"total", 7}});
            member(company, uid, true, true);
        }
        // Written directly and not through the helper, because the account and the global user of
        // shared_5 are already in place.
        seed.set("companies/cX1Y/users/shared_5", {{"id", "shared_5"}, {"isRoot", false}});
        // None of the seeded documents exists before this commit.
        run(admin->commit(seed));
    }

    // An empty uid stands for nobody being signed in. An empty code in the result means success,
    // and the value may be read only then.
    CodedOutcome<CloudMap> deleteAs(const QString &uid, const CloudMap &request = {})
    {
        signInAs(uid);
        return outcomeOf(database->call(AccountDeletionServerFunction::kName, request));
    }
    bool accountExists(const QString &uid) { return run(accounts().account(uid)).has_value(); }
    bool exists(const QString &path) { return valueOf(admin->get(path)).exists; }
    QStringList treeOf(const QString &path)
    {
        const std::vector<QString> paths = valueOf(admin->documentPathsUnder(path));
        QStringList list(paths.begin(), paths.end());
        list.sort();
        return list;
    }
    // Every stored document and account as the file holds them, bytes and times included.
    QSet<QString> storedRows()
    {
        // Goes around the database interface, so a document rewritten with equal content would
        // still show up through its bytes or update time. Columns are joined with bars, which lets
        // a mark such as "|m_1|" match a whole column and not part of a longer id.
        QSet<QString> rows;
        for (const QStringList &row : fileRows(filePath(), "SELECT 'doc', collection, id, hex(data), create_time, update_time FROM cloud_documents"))
            rows.insert(row.join('|'));
        for (const QStringList &row : fileRows(filePath(), "SELECT 'account', uid, email, password_hash, disabled FROM auth_accounts"))
            rows.insert(row.join('|'));
        return rows;
    }
    static bool concerns(const QString &row, const QStringList &marks)
    {
        for (const QString &mark : marks)
            if (row.contains(mark))
                return true;
        return false;
    }
    // The rows that do not mention any of the marks.
    QSet<QString> rowsBesides(const QStringList &marks)
    {
        QSet<QString> kept;
        for (const QString &row : storedRows())
            if (!concerns(row, marks))
                kept.insert(row);
        return kept;
    }
    // Searches global users by company and then by uid, so one that was merely moved to another
    // company would also be noticed. shared_5 is left out because its account must survive.
    void expectCompanyGone()
    {
        EXPECT_TRUE(treeOf("companies/c_1%").isEmpty()) << treeOf("companies/c_1%").join(", ").toStdString();
        EXPECT_TRUE(valueOf(admin->query(CloudQuery("global_users").where("companyId", "==", "c_1%"))).isEmpty());
        for (const QString &uid : QStringList{"root_%1", "legacy_4"} + kOtherMembers) {
            EXPECT_FALSE(accountExists(uid)) << uid.toStdString();
            EXPECT_FALSE(exists("global_users/" + uid)) << uid.toStdString();
        }
    }
};

// The closing bar and slash matter: "|companies|c_1%|" and "|companies/c_1%/" match the company
// and what lies below it, but not c_1%-b. The bare uids also cover the account rows. shared_5 has
// no mark of its own, so its member record in this company counts as deleted while its account and
// its global user count as kept.
const QStringList kCompanyMarks = {"|companies|c_1%|", "|companies/c_1%/", "|root_%1|", "|m_1|", "|m%2|", "|m3|", "|legacy_4|",
                                   "|global_users|root_%1|", "|global_users|m_1|", "|global_users|m%2|", "|global_users|m3|"};

} // namespace

TEST_F(AccountDeletionServerFunctionTest, TheRootAdministratorDeletesTheCompanyItsMembersAndTheirAccountsAndNothingElse)
{
    // Must be taken before the call, as it is the expected state of the whole file afterwards.
    const QSet<QString> besides = rowsBesides(kCompanyMarks);
    const CodedOutcome<CloudMap> outcome = deleteAs("root_%1");
    // Stops here on an error code, because the value is dereferenced next.
    ASSERT_EQ(outcome.code, "");
    EXPECT_EQ(*outcome.value, (CloudMap{{"scope", "tenant"}}));
    expectCompanyGone();
    // The member another company claims keeps its account and that company's records.
    EXPECT_TRUE(accountExists("shared_5"));
    EXPECT_TRUE(exists("global_users/shared_5"));
    EXPECT_TRUE(exists("companies/cX1Y/users/shared_5"));
    // Everything of the other companies stays as it was, byte for byte.
    EXPECT_EQ(rowsBesides(kCompanyMarks), besides);
    // Stronger than the comparison before it: the marked rows are gone and no new row, such as a
    // leftover record of the deletion, was added.
    EXPECT_EQ(storedRows(), besides);
}

TEST_F(AccountDeletionServerFunctionTest, AMemberDeletesOnlyTheOwnRecordsAndAccount)
{
    // The first mark covers what is stored below the member, such as the active session. The
    // second covers the member record, the global user and the account.
    const QStringList marks = {"|companies/c_1%/users/m_1/", "|m_1|"};
    const QSet<QString> besides = rowsBesides(marks);
    const CodedOutcome<CloudMap> outcome = deleteAs("m_1");
    ASSERT_EQ(outcome.code, "");
    EXPECT_EQ(*outcome.value, (CloudMap{{"scope", "personal"}}));
    EXPECT_TRUE(treeOf("companies/c_1%/users/m_1").isEmpty());
    EXPECT_FALSE(exists("global_users/m_1"));
    EXPECT_FALSE(accountExists("m_1"));
    EXPECT_EQ(storedRows(), besides);
    EXPECT_TRUE(accountExists("root_%1"));
}

namespace {

// The scope field is the expected answer; what the caller asks for is inside request.
struct DeletionRequestCase {
    const char *name;
    QString caller;
    CloudMap request;
    QString scope;
};

class AccountDeletionRequestTest : public AccountDeletionServerFunctionTest, public testing::WithParamInterface<DeletionRequestCase> {};

} // namespace

// Whatever scope or uid the request carries, the outcome follows from who is signed in and from
// that user's member record.
TEST_P(AccountDeletionRequestTest, TheRequestNamesNeitherScopeNorAccount)
{
    const DeletionRequestCase &c = GetParam();
    const CodedOutcome<CloudMap> outcome = deleteAs(c.caller, c.request);
    ASSERT_EQ(outcome.code, "");
    EXPECT_EQ(outcome.value->value("scope").toText(), c.scope);
    EXPECT_FALSE(accountExists(c.caller));
    if (c.scope == "personal") {
        EXPECT_TRUE(accountExists("root_%1"));
        EXPECT_TRUE(exists("companies/c_1%/users/root_%1"));
        // m3 is the account one of the requests names, so it must still be there after another
        // member's call.
        EXPECT_TRUE(exists("companies/c_1%/users/m3"));
    } else {
        expectCompanyGone();
    }
}

// Cases are named by index because test names may not contain the spaces used in the descriptions.
INSTANTIATE_TEST_SUITE_P(Requests, AccountDeletionRequestTest,
                         testing::Values(DeletionRequestCase{"member asks for the company", "m%2", {{"scope", "tenant"}}, "personal"},
                                         DeletionRequestCase{"member names the root", "m%2", {{"uid", "root_%1"}, {"scope", "tenant"}}, "personal"},
                                         DeletionRequestCase{"member names another member", "m%2", {{"uid", "m3"}}, "personal"},
                                         DeletionRequestCase{"root asks for a personal deletion", "root_%1", {{"scope", "personal"}, {"uid", "m3"}},
                                                             "tenant"}),
                         [](const testing::TestParamInfo<DeletionRequestCase> &info) { return std::to_string(info.index); });

TEST_F(AccountDeletionServerFunctionTest, ARootFlagOtherThanTheBooleanTrueDeletesOnlyTheCaller)
{
    // The text "true" must not pass for the boolean. The manager flag is set as well, to show that
    // being a manager does not widen the deletion to the company.
    run(admin->set("companies/c_1%/users/m3", {{"id", "m3"}, {"isRoot", "true"}, {"isManager", true}}));
    const CodedOutcome<CloudMap> outcome = deleteAs("m3");
    ASSERT_EQ(outcome.code, "");
    EXPECT_EQ(outcome.value->value("scope").toText(), "personal");
    EXPECT_TRUE(exists("companies/c_1%/users/root_%1"));
    EXPECT_TRUE(accountExists("m_1"));
}

TEST_F(AccountDeletionServerFunctionTest, NobodySignedInIsRefusedAndNothingChanges)
{
    const QSet<QString> before = storedRows();
    EXPECT_EQ(deleteAs("").code, "unauthenticated");
    // The refusal has to come before any write, so even update times are the same.
    EXPECT_EQ(storedRows(), before);
}

TEST_F(AccountDeletionServerFunctionTest, ACallerWithoutAMemberRecordLosesTheGlobalUserAndTheAccount)
{
    // This user has a global user naming the company but no member record in it, while "nowhere"
    // has just an account. Without a member record nobody counts as root, so both deletions are
    // personal.
    run(admin->set("global_users/lonely", {{"companyId", "c_1%"}, {"email", "lonely@accounts.test"}}));
    signedIn("lonely");
    signedIn("nowhere");
    const QSet<QString> besides = rowsBesides({"|lonely|", "|nowhere|"});
    for (const QString &uid : {QStringLiteral("lonely"), QStringLiteral("nowhere")}) {
        const CodedOutcome<CloudMap> outcome = deleteAs(uid);
        ASSERT_EQ(outcome.code, "") << uid.toStdString();
        EXPECT_EQ(outcome.value->value("scope").toText(), "personal");
        EXPECT_FALSE(accountExists(uid));
        EXPECT_FALSE(exists("global_users/" + uid));
    }
    // The snapshot excluded both users from the start, so equality after the loop means both are
    // gone and the company they might have touched is intact.
    EXPECT_EQ(storedRows(), besides);
}

namespace {

// The parameter is the path at which the database is made to fail once; each run starts from a
// newly seeded company.
class AccountDeletionFaultTest : public AccountDeletionServerFunctionTest, public testing::WithParamInterface<const char *> {};

} // namespace

// This holds only if the caller's own account, global user and member record, and the company
// document, are removed after the steps that can fail here. If they went earlier, the caller could
// no longer sign in as administrator and repeat the call.
TEST_P(AccountDeletionFaultTest, AFailurePartWayLeavesTheCallerAbleToSignInAndASecondCallFinishes)
{
    backend->faults().failNext(GetParam(), "unavailable");
    EXPECT_EQ(deleteAs("root_%1").code, "unavailable");
    // The caller can still sign in and finds the company as its administrator.
    EXPECT_TRUE(accountExists("root_%1"));
    EXPECT_TRUE(exists("global_users/root_%1"));
    EXPECT_TRUE(exists("companies/c_1%/users/root_%1"));
    EXPECT_TRUE(exists("companies/c_1%"));

    // The injected failure is used up, so this call runs through. It also has to cope with members
    // whose accounts or records the first call already removed.
    const CodedOutcome<CloudMap> second = deleteAs("root_%1");
    ASSERT_EQ(second.code, "");
    EXPECT_EQ(second.value->value("scope").toText(), "tenant");
    expectCompanyGone();
    // Starting over must not widen the deletion: the other company's root and the shared member
    // keep their accounts.
    EXPECT_TRUE(accountExists("z_1"));
    EXPECT_TRUE(accountExists("shared_5"));
}

// Each step of an organisation's deletion in turn fails once.
INSTANTIATE_TEST_SUITE_P(Steps, AccountDeletionFaultTest,
                         testing::Values("global_users/root_%1",                // reading the caller's global user, before anything
                                         "global_users/m%2",                    // removing the members' global users, after their accounts
                                         "companies/c_1%/modular_tank/root/offers", // removing the company's records
                                         "companies/c_1%/users/m_1/active_session"), // the same, in a member's records
                         [](const testing::TestParamInfo<const char *> &info) { return std::to_string(info.index); });

TEST_F(AccountDeletionServerFunctionTest, APersonalDeletionThatFailedPartWayFinishesAtTheSecondCall)
{
    // Fails in the collection below the member record, which shows that nested records go first
    // and the member record, global user and account later.
    backend->faults().failNext("companies/c_1%/users/m_1/active_session", "unavailable");
    EXPECT_EQ(deleteAs("m_1").code, "unavailable");
    EXPECT_TRUE(accountExists("m_1"));
    EXPECT_TRUE(exists("companies/c_1%/users/m_1"));
    EXPECT_TRUE(exists("global_users/m_1"));

    ASSERT_EQ(deleteAs("m_1").code, "");
    EXPECT_TRUE(treeOf("companies/c_1%/users/m_1").isEmpty());
    EXPECT_FALSE(exists("global_users/m_1"));
    EXPECT_FALSE(accountExists("m_1"));
}
