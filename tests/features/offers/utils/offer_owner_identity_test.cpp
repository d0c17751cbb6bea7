/*
 * Checks which identity owns an offer record when the same person has a member id and a separate
 * cloud uid. The fixture creates and signs in a real embedded account but leaves the cloud
 * switched off, so a test can compare the state before startCloud(), after it and after signing
 * out. The uid counts only while the cloud is available and the account is signed in; the member
 * id matches in all three states. The last test follows the same identity into the rule for
 * cancelling discount requests.
 */
#include "core/firebase/firebase_bootstrap.h"
#include "features/offers/utils/discount_request_policy.h"
#include "features/offers/utils/offer_owner_identity.h"
#include "platform/cloud/auth/auth_account_store.h"
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/cloud/auth/embedded_auth_backend.h"
#include "platform/mail/outbox_mail_transport.h"
#include "platform/secure_storage/memory_secure_storage.h"
#include "support/coroutines.h"
#include "support/virtual_time_test.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace quorvalin;
using quorvalin::test::run;

namespace {

// Passed to the bootstrap as its start step. Returning true reports success, after which
// isCloudAvailable() holds.
QCoro::Task<bool> ownerIdentityCloudStarts()
{
    co_return true;
}

// A signed-in cloud account whose uid differs from the member id, as after a sign-in.
class OfferOwnerIdentityTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        FirebaseBootstrap::resetForTests();
        auto store = std::make_shared<AuthAccountStore>(dir.filePath(QStringLiteral("cloud.sqlite")), PasswordHasher::minimumLimits());
        auto outbox = std::make_shared<OutboxMailTransport>(dir.filePath(QStringLiteral("outbox")));
        CloudAuthOptions options;
        options.secureStorage = std::make_shared<MemorySecureStorage>();
        options.backend = std::make_shared<EmbeddedAuthBackend>(store, outbox, QStringLiteral("q@firma.test"));
        // The options have to be configured before instance() is used below, since they name the
        // account store and the outbox the account is created with.
        CloudAuth::configure(std::move(options));
        // Creating the account also signs it in; the tests never sign in separately.
        uid = run(CloudAuth::instance().createUserWithEmailAndPassword(QStringLiteral("ada@firma.test"), QStringLiteral("secret 123"))).uid;
        ASSERT_FALSE(uid.isEmpty());
        // If the two ids were equal, a match by uid couldn't be told from a match by member id,
        // and the tests would prove nothing.
        ASSERT_NE(uid, member.id());
    }
    void TearDown() override
    {
        // The auth instances are dropped here, before the fixture's members are destroyed, because
        // the account database lies in the folder that dir removes.
        CloudAuth::resetInstances();
        FirebaseBootstrap::resetForTests();
        VirtualTimeTest::TearDown();
    }

    // Kept out of SetUp so that each test can first look at the local-only state, where the
    // account is signed in but the cloud is off.
    void startCloud() { run(FirebaseBootstrap::initialize(&ownerIdentityCloudStarts)); }

    QTemporaryDir dir;
    QString uid;
    // Shares its mail address with the cloud account, yet its id is a different one.
    const AppUser member = AppUser("member-7", "Ada", "ada@firma.test");
};

} // namespace

TEST_F(OfferOwnerIdentityTest, TheSignedInUidOwnsRecordsOnlyWhileTheCloudIsAvailable)
{
    // The account is already signed in here, so being signed in isn't enough for the uid to count.
    EXPECT_FALSE(OfferOwnerIdentity::matchesViewer(uid, member)) << "cloud off";
    EXPECT_TRUE(OfferOwnerIdentity::matchesViewer(QStringLiteral("member-7"), member)) << "cloud off";

    startCloud();
    ASSERT_TRUE(FirebaseBootstrap::isCloudAvailable());
    // Ids are compared exactly: the uid with a blank at its end is a different creator, not one to
    // be trimmed.
    const struct {
        const char *name;
        std::optional<QString> creator;
        bool matches;
    } cases[] = {
        {"the member id", "member-7", true},
        {"the cloud uid", uid, true},
        {"another id", "member-8", false},
        {"the uid with a blank", uid + " ", false},
        {"empty", "", false},
        {"absent", std::nullopt, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OfferOwnerIdentity::matchesViewer(c.creator, member), c.matches) << c.name;

    // The cloud stays available, but without a signed-in account the uid belongs to nobody; the
    // member id goes on matching.
    run(CloudAuth::instance().signOut());
    EXPECT_FALSE(OfferOwnerIdentity::matchesViewer(uid, member)) << "signed out";
    EXPECT_TRUE(OfferOwnerIdentity::matchesViewer(QStringLiteral("member-7"), member)) << "signed out";
}

TEST_F(OfferOwnerIdentityTest, AnEmptyCreatorMatchesNobodyEvenAMemberWithoutId)
{
    startCloud();
    // The member's id is empty too, so a plain comparison would make this member the owner of
    // every record without a creator. Null, empty and absent creators must all be refused.
    const AppUser noId("", "Nobody", "n@firma.test");
    EXPECT_FALSE(OfferOwnerIdentity::matchesViewer(QString(), noId));
    EXPECT_FALSE(OfferOwnerIdentity::matchesViewer(QStringLiteral(""), noId));
    EXPECT_FALSE(OfferOwnerIdentity::matchesViewer(std::nullopt, noId));
}

TEST_F(OfferOwnerIdentityTest, NewRecordsAreOwnedByTheCloudUidElseByTheMemberId)
{
    EXPECT_EQ(OfferOwnerIdentity::currentOwnerId(member), QStringLiteral("member-7")) << "local-only";
    EXPECT_EQ(OfferOwnerIdentity::currentOwnerId(std::nullopt), std::nullopt) << "local-only, nobody";

    startCloud();
    EXPECT_EQ(OfferOwnerIdentity::currentOwnerId(member), uid);
    // The uid is enough by itself: with the cloud on, a new record gets an owner even when no
    // member is known. In local-only mode the same call gives no owner.
    EXPECT_EQ(OfferOwnerIdentity::currentOwnerId(std::nullopt), uid);

    run(CloudAuth::instance().signOut());
    EXPECT_EQ(OfferOwnerIdentity::currentOwnerId(member), QStringLiteral("member-7")) << "signed out";
}

TEST_F(OfferOwnerIdentityTest, TheRequesterCancelsARequestMadeUnderTheCloudUid)
{
    startCloud();
    DiscountRequest::Fields fields;
    fields.id = QStringLiteral("r1");
    // The request carries the uid, not member-7, so cancelling works only if the policy recognises
    // both identities as the same person.
    fields.requestedByUserId = uid;
    fields.assignedManagerUserId = QStringLiteral("manager-1");
    const DiscountRequest request(fields);
    EXPECT_TRUE(DiscountRequestPolicy::canCancelDiscountRequest(request, member));
    DiscountRequest::Fields others = fields;
    others.requestedByUserId = QStringLiteral("member-9");
    EXPECT_FALSE(DiscountRequestPolicy::canCancelDiscountRequest(DiscountRequest(others), member));
    // Still the requester's own request; the status alone now rules out cancelling.
    fields.status = DiscountRequestStatus::cancelled;
    EXPECT_FALSE(DiscountRequestPolicy::canCancelDiscountRequest(DiscountRequest(fields), member));
}
