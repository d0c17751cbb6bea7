/*
 * Runs the creation of a new tenant's documents, and the question whether a project is still
 * empty, against a cloud database kept in a file. The fixture opens it with the application's own
 * server side and signs in as u7, so calls through `database` are made as that account, while
 * `admin` seeds documents and reads back what was stored. The last test swaps the server side for
 * a module with a single stub function, to see how refusals and failures come back.
 */
#include "features/auth/services/tenant_bootstrap_writer.h"

#include "core/app/cloud_server_side.h"
#include "features/auth/models/tenant_bootstrap_exception.h"
#include "features/auth/services/greenfield_tenant_bootstrap_service.h"
#include "features/auth/server/tenant_server_functions.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_test_support.h"

#include <QCoroTask>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

class TenantBootstrapWriterTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        reopen(cloudServerSide());
        // An account that belongs to no company yet, under the access rules.
        signInAs("u7");
    }

    // Looks in the stored table itself, so the answer does not depend on what the signed-in
    // account may read.
    bool nothingStored() { return fileRows(filePath(), "SELECT 1 FROM cloud_documents").empty(); }
};

} // namespace

TEST_F(TenantBootstrapWriterTest, BlankUidOrEmailWritesNothing)
{
    TenantBootstrapWriter writer(database);
    // Each pair blanks one argument and keeps the other usable, so the throw can only come from
    // the blank one. Spaces count as blank.
    for (const auto &[uid, email] : {std::pair{" ", "a@x.com"}, std::pair{"u7", "   "}}) {
        EXPECT_THROW(run(writer.writeNewTenant(uid, email)), TenantBootstrapException) << uid << "|" << email;
        EXPECT_TRUE(nothingStored());
    }
}

TEST_F(TenantBootstrapWriterTest, TheCompanyOfAnAccountWithoutOneIsWrittenUnderTheAccessRules)
{
    TenantBootstrapWriter writer(database);
    const TenantBootstrapResult result = run(writer.writeNewTenant(" u7 ", " Jo.Doe@X.com", true));
    EXPECT_EQ(result.globalUser.id(), "u7");
    EXPECT_EQ(result.globalUser.companyId(), result.companyId);
    EXPECT_EQ(result.globalUser.email(), "jo.doe@x.com");
    EXPECT_TRUE(result.globalUser.emailVerificationRequired());
    const CloudMap index = run(admin->get("global_users/u7")).data;
    EXPECT_EQ(index.value("companyId").toText(), result.companyId);
    EXPECT_TRUE(index.value("emailVerificationRequired").toBool());
    EXPECT_EQ(run(admin->get("companies/" + result.companyId + "/users/u7")).data.value("name").toText(), "Jo Doe");
}

// The company's documents and the global user go in one batch: a failing write leaves neither.
TEST_F(TenantBootstrapWriterTest, AFailedBatchLeavesNoCompanyAndNoGlobalUser)
{
    TenantBootstrapWriter writer(database);
    // The fault names just one document of the batch, yet the whole commit has to fail with its
    // code.
    backend->faults().failNext("global_users/u7", "internal");
    EXPECT_EQ(codeOf(writer.writeNewTenant("u7", "a@x.com")), "internal");
    EXPECT_TRUE(nothingStored());
}

TEST_F(TenantBootstrapWriterTest, AnExistingAppConfigIsKeptEvenWhenOlder)
{
    TenantBootstrapWriter writer(database);
    const TenantBootstrapResult result = run(writer.writeNewTenant("u7", "a@x.com"));
    const QString path = "companies/" + result.companyId + "/app_config/global";
    // Version 0.0.1 stands for a config older than the one seeding would write; being older must
    // not be a reason to replace it.
    run(database->set(path, {{"minRequiredVersion", "0.0.1"}}));
    const CloudDocumentSnapshot before = run(admin->get(path));
    run(writer.seedAppConfigIfMissing(" " + result.companyId + " "));
    const CloudDocumentSnapshot after = run(admin->get(path));
    EXPECT_EQ(after.data, before.data);
    // Equal data alone would also pass if the same values were written again; an unchanged update
    // time rules that out.
    EXPECT_EQ(after.updateTime, before.updateTime);

    // A blank company id has to be a quiet no-op: a throw here would fail the test.
    run(writer.seedAppConfigIfMissing("  "));
}

TEST_F(TenantBootstrapWriterTest, TheGreenfieldCheckAsksTheServerSide)
{
    GreenfieldTenantBootstrapService service(database);
    EXPECT_TRUE(run(service.isGreenfieldProject()));
    // One company document is enough to turn the answer from true to false.
    run(admin->set("companies/c1", {{"companyId", "c1"}}));
    EXPECT_FALSE(run(service.isGreenfieldProject()));
}

TEST_F(TenantBootstrapWriterTest, ARefusedGreenfieldCheckCreatesNothing)
{
    auto module = std::make_shared<CloudServerModule>();
    // The co_return after the throw is never reached, but it makes the lambda a coroutine, so the
    // exception travels in the task as it would from a real server function.
    module->addFunction(TenantServerFunctions::kIsGreenfieldProject,
                        [](CloudFunctionCall) -> QCoro::Task<CloudMap> { throw CloudException::permissionDenied(); co_return CloudMap(); });
    reopen(module);
    GreenfieldTenantBootstrapService service(database);
    // Permission denied is taken as "not an empty project", so the caller goes on without creating
    // a company. The internal error below is not swallowed: its code reaches the caller.
    EXPECT_FALSE(run(service.isGreenfieldProject()));

    module = std::make_shared<CloudServerModule>();
    module->addFunction(TenantServerFunctions::kIsGreenfieldProject,
                        [](CloudFunctionCall) -> QCoro::Task<CloudMap> { throw CloudException::internal(); co_return CloudMap(); });
    reopen(module);
    GreenfieldTenantBootstrapService failing(database);
    EXPECT_EQ(codeOf(failing.isGreenfieldProject()), "internal");
}
