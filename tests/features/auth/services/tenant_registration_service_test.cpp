/*
 * Registers new tenants from end to end: an account, its company documents and a verification
 * mail. The fixture keeps the accounts and the cloud documents in the same file, lets the mail
 * transport write into a folder, and connects a database client that asks the sign-in service for
 * its credentials. Tests register through `registration`, then check four places: who is signed
 * in, the account store, the documents as `admin` sees them, and the number of mails. Because the
 * parts point at one another, they are built and torn down in a fixed order.
 */
#include "features/auth/services/tenant_registration_service.h"

#include "core/app/cloud_server_side.h"
#include "features/auth/models/tenant_registration_exception.h"
#include "features/auth/services/auth_keychain_recovery.h"
#include "features/auth/services/auth_service.h"
#include "platform/clock/clock.h"
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/cloud/auth/embedded_auth_backend.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/mail/outbox_mail_transport.h"
#include "platform/secure_storage/memory_secure_storage.h"

#include <QDir>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const QString kRegistrationPassword = QStringLiteral("correct horse 7");

// The sign-up page's world: the sign-in service and the database on one file, the database
// speaking for whoever is signed in.
class TenantRegistrationServiceTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        reopen(cloudServerSide());
        auto store = std::make_shared<AuthAccountStore>(filePath(), PasswordHasher::minimumLimits());
        auto authBackend = std::make_shared<EmbeddedAuthBackend>(store, std::make_shared<OutboxMailTransport>(outbox()),
                                                                 QStringLiteral("Q <q@example.com>"));
        auth = std::make_unique<CloudAuth>(QString::fromLatin1(CloudAuth::kDefaultAppName), authBackend,
                                           std::make_shared<MemorySecureStorage>());
        recovery = std::make_unique<AuthKeychainRecovery>(true, messenger);
        service = std::make_unique<AuthService>(auth.get(), *recovery, Clock::instance());
        // The lambda holds a plain pointer, so `client` must not ask for credentials once `auth`
        // is gone. Asking at the time of use lets one connection follow a sign-in or sign-out that
        // happens later.
        CloudAuth *signedIn = auth.get();
        client = backend->connect([signedIn] { return signedIn->credentials(); });
        registration = std::make_unique<TenantRegistrationService>(*service, client);
    }
    void TearDown() override
    {
        // Users go before what they use: `registration` was built on `service` and `client`, while
        // `service` and the credentials lambda of `client` both point at `auth`. Resetting `auth`
        // earlier would leave them with a dangling pointer.
        registration.reset();
        client.reset();
        service.reset();
        auth.reset();
        CloudDatabaseTest::TearDown();
    }

    QString outbox() const { return directory.filePath(QStringLiteral("outbox")); }
    // QDir lists nothing for a folder that does not exist, so the count is 0 when no mail was ever
    // written.
    int mails() const { return int(QDir(outbox()).entryList({QStringLiteral("*.eml")}, QDir::Files).size()); }
    bool nothingStored() { return fileRows(filePath(), "SELECT 1 FROM cloud_documents").empty(); }
    bool accountExists(const QString &email) { return run(accounts().accountByEmail(email)).has_value(); }

    // Handed to `recovery`, so it is declared before it and destroyed after it.
    BinaryMessenger messenger;
    std::unique_ptr<CloudAuth> auth;
    std::unique_ptr<AuthKeychainRecovery> recovery;
    std::unique_ptr<AuthService> service;
    std::shared_ptr<CloudDatabase> client;
    std::unique_ptr<TenantRegistrationService> registration;
};

} // namespace

TEST_F(TenantRegistrationServiceTest, RegistrationCreatesTheAccountItsCompanyAndAsksForVerification)
{
    // The address is trimmed and lower-cased before the account is made, and the member's name
    // "New Owner" is taken from the part before the @.
    run(registration->registerNewTenant(" New.Owner@X.com ", kRegistrationPassword));
    ASSERT_TRUE(auth->currentUser());
    const QString uid = auth->currentUser()->uid;
    EXPECT_EQ(auth->currentUser()->email, "new.owner@x.com");

    const CloudMap index = run(admin->get("global_users/" + uid)).data;
    const QString companyId = index.value("companyId").toText();
    ASSERT_FALSE(companyId.isEmpty());
    EXPECT_TRUE(index.value("emailVerificationRequired").toBool());
    EXPECT_TRUE(index.value("isActive").toBool());
    EXPECT_TRUE(index.value("updatedAt").isTimestamp());
    const QString company = "companies/" + companyId;
    EXPECT_TRUE(run(admin->get(company)).exists);
    EXPECT_TRUE(run(admin->get(company + "/modular_tank/root")).exists);
    EXPECT_TRUE(run(admin->get(company + "/modular_tank/root/organization_settings/global")).exists);
    const CloudMap member = run(admin->get(company + "/users/" + uid)).data;
    EXPECT_EQ(member.value("name").toText(), "New Owner");
    EXPECT_TRUE(member.value("isRoot").toBool());
    EXPECT_TRUE(run(admin->get(company + "/app_config/global")).exists);
    // Exactly one mail: a second one would mean that verification was asked for twice.
    EXPECT_EQ(mails(), 1);
}

TEST_F(TenantRegistrationServiceTest, AnAddressInUseReachesTheCallerAndWritesNoCompany)
{
    run(auth->createUserWithEmailAndPassword("taken@x.com", kRegistrationPassword));
    run(auth->signOut());
    EXPECT_EQ(codeOf(registration->registerNewTenant("Taken@x.com", kRegistrationPassword)), "email-already-in-use");
    EXPECT_TRUE(nothingStored());
    EXPECT_FALSE(auth->isSignedIn());
}

TEST_F(TenantRegistrationServiceTest, ABlankAddressCreatesNoAccount)
{
    EXPECT_THROW(run(registration->registerNewTenant("   ", kRegistrationPassword)), TenantRegistrationException);
    EXPECT_FALSE(auth->isSignedIn());
    EXPECT_TRUE(nothingStored());
}

// A company batch that fails deletes the new account again and signs it out, so the address can
// register again; the database error reaches the page.
TEST_F(TenantRegistrationServiceTest, AFailedCompanyBatchDeletesTheNewAccount)
{
    // The fault names the collection rather than a document, because the new uid is not known
    // before the registration runs.
    backend->faults().failNext("global_users", "internal");
    EXPECT_EQ(codeOf(registration->registerNewTenant("owner@x.com", kRegistrationPassword)), "internal");
    EXPECT_FALSE(auth->isSignedIn());
    EXPECT_FALSE(accountExists("owner@x.com"));
    EXPECT_TRUE(nothingStored());
    // No mail may go out for an account that is deleted again, so the verification mail has to
    // wait until the company is stored.
    EXPECT_EQ(mails(), 0);

    // The fault was meant for one write only, so the same address now goes through. It would fail
    // with "email-already-in-use" if the first account had been left behind.
    run(registration->registerNewTenant("owner@x.com", kRegistrationPassword));
    EXPECT_TRUE(auth->isSignedIn());
    EXPECT_TRUE(accountExists("owner@x.com"));
}
