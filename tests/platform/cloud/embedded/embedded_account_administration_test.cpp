/*
 * Checks the deletion of accounts, both from inside a server function and directly on
 * EmbeddedAccountAdministration. SetUp registers a function that passes the uid in the request to
 * deleteAccount, and the first two tests reach it through call(). The last test builds the
 * administration itself over the same database file, once for each kind of caller, and compares
 * the resulting codes.
 */
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/embedded/embedded_account_administration.h"
#include "platform/cloud/server/cloud_server_module.h"

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// A function that deletes the account the request names: the administration a handler gets.
class EmbeddedAccountAdministrationTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        auto module = std::make_shared<CloudServerModule>();
        module->addFunction("dropAccount", [](CloudFunctionCall call) -> QCoro::Task<CloudMap> {
            auto deleting = call.accounts->deleteAccount(call.data.value("uid").toText());
            co_await deleting;
            co_return CloudMap{};
        });
        // Reopening with the module is what makes dropAccount callable, so it comes before the
        // tests' calls.
        reopen(module);
        run(admin->set("global_users/u1", {{"companyId", "c1"}}));
    }
    bool accountExists(const QString &uid) { return run(accounts().account(uid)).has_value(); }
};

} // namespace

TEST_F(EmbeddedAccountAdministrationTest, AHandlerDeletesAnAccountAndItsSessionsEnd)
{
    signInAs("u1");
    // Shows that u1's sign-in works beforehand, so the refusal at the end can only come from the
    // deletion.
    ASSERT_TRUE(valueOf(database->get("global_users/u1")).exists);
    signInAs("u2");
    // u2 asks and u1 is deleted: the handler's administration is not bound to the rights of the
    // caller.
    run(database->call("dropAccount", {{"uid", "u1"}}));
    EXPECT_FALSE(accountExists("u1"));
    EXPECT_TRUE(accountExists("u2"));
    // u1's device still presents its token: the account is gone, so is the sign-in.
    signInAs("u1");
    EXPECT_EQ(codeOf(database->get("global_users/u1")), "unauthenticated");
}

TEST_F(EmbeddedAccountAdministrationTest, DeletingAnAccountThatIsGoneFinishesQuietly)
{
    signInAs("u2");
    run(database->call("dropAccount", {{"uid", "never-was"}}));
    run(database->call("dropAccount", {{"uid", "u2"}}));
    EXPECT_FALSE(accountExists("u2"));
    // u2's sign-in ended with its account, so the repeated call goes through admin.
    run(admin->call("dropAccount", {{"uid", "u2"}}));
}

TEST_F(EmbeddedAccountAdministrationTest, OnlyAnAdministratorHolderMayDeleteAccounts)
{
    signInAs("u1");
    auto store = std::make_shared<AuthAccountStore>(filePath(), PasswordHasher::minimumLimits());
    const struct {
        const char *name;
        CloudCaller holder;
        QString code;
    } cases[] = {
        {"signed-in member", CloudCaller::signedIn("u1", "digest"), "permission-denied"},
        {"nobody", CloudCaller::unauthenticated(), "permission-denied"},
        {"administrator", CloudCaller::administrator(), ""},
    };
    // The administrator has to come last: it really deletes u1, while the refused cases expect the
    // account to be there still. An empty code therefore also means that the account is gone.
    for (const auto &c : cases) {
        EmbeddedAccountAdministration administration(store, c.holder);
        EXPECT_EQ(codeOf(administration.deleteAccount("u1")), c.code) << c.name;
        EXPECT_EQ(accountExists("u1"), !c.code.isEmpty()) << c.name;
    }
}
