/*
 * Checks that a server function is given its caller's account as it stands at each call. A single
 * "account" function copies what it receives into a map; the fixture registers it and reopens the
 * database with that module, and the tests compare the answers seen through different handles.
 */
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/server/cloud_server_module.h"

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// A function that answers what the backend vouched for about its caller's account.
class CloudFunctionCallerAccountTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        auto module = std::make_shared<CloudServerModule>();
        module->addFunction("account", [](CloudFunctionCall call) -> QCoro::Task<CloudMap> {
            // The account is tested before it is read, so a caller without one gets only "known",
            // with no email or verified entry.
            if (!call.account)
                co_return CloudMap{{"known", false}};
            co_return CloudMap{{"known", true}, {"email", call.account->email}, {"verified", call.account->emailVerified}};
        });
        reopen(module);
    }

    CloudMap accountSeenBy(const std::shared_ptr<CloudDatabase> &handle) { return valueOf(handle->call("account", {})); }
};

} // namespace

TEST_F(CloudFunctionCallerAccountTest, AFunctionSeesTheCallersAddressAndItsVerifiedStateAsTheyAreNow)
{
    // Whole maps are compared below, so a missing or extra entry fails as surely as a wrong value.
    signInAs("u1");
    EXPECT_EQ(accountSeenBy(database), (CloudMap{{"known", true}, {"email", "u1@accounts.test"}, {"verified", false}}));
    // Verified after the sign-in: the next call knows it.
    fileRows(filePath(), "UPDATE auth_accounts SET email_verified = 1 WHERE uid = 'u1'");
    EXPECT_EQ(accountSeenBy(database), (CloudMap{{"known", true}, {"email", "u1@accounts.test"}, {"verified", true}}));
    // The administrator is no account.
    EXPECT_EQ(accountSeenBy(admin), (CloudMap{{"known", false}}));
}

TEST_F(CloudFunctionCallerAccountTest, NobodySignedInHasNoAccount)
{
    signInAs("");
    EXPECT_EQ(accountSeenBy(database), (CloudMap{{"known", false}}));
}
