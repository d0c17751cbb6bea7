/*
 * Exercises the company profile service against a cloud database with the application's access
 * rules. Services made by serviceFor act as one signed-in user, and admin sets up or inspects the
 * raw document beside them. The tests cover who may save and fetch, how removed logos leave the
 * document, what missing, empty or malformed data gives, and that the guard runs before the
 * company is looked up.
 */
#include "core/app/cloud_server_side.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "features/offers/services/firestore_offer_company_profile_service.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/errors/type_error.h"

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const QString kProfilePath = QStringLiteral("companies/c1/offer_company_profile/settings");

// The values go in by position, so reordering the members of Fields would silently move texts of
// the same type. Callers get their own copy and may change it.
OfferCompanyProfile::Fields profileServiceFields()
{
    return {"Quorvalin Tank", "Sanayi Cad. 12", "+90 212 555 00 00", "info@example.test", "Kozyatağı VD 123", "İstanbul",
            QString("TEVGVA=="), QString("UklHSFQ=")};
}

// Company c1 with a manager and a plain member, c2 with a manager, under the application's
// server side. Each member talks to the cloud through its own connection.
class FirestoreOfferCompanyProfileServiceTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        reopen(cloudServerSide(QStringLiteral("root@example.com")));
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        seed.set("global_users/boss", {{"companyId", "c1"}, {"isActive", true}})
            .set("companies/c1/users/boss", {{"name", "Boss"}, {"email", "boss@x.com"}, {"isManager", true}})
            .set("global_users/other", {{"companyId", "c2"}, {"isActive", true}})
            .set("companies/c2/users/other", {{"name", "Other"}, {"email", "o@x.com"}, {"isManager", true}});
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    // The company is chosen apart from the user: with the default, serviceFor("other") aims a c2
    // manager at c1's profile, which the denial checks rely on. The resolver callback shares
    // ownership of the connection, so it lives as long as the service.
    FirestoreOfferCompanyProfileService serviceFor(const QString &uid, const QString &companyId = QStringLiteral("c1"))
    {
        std::shared_ptr<CloudDatabase> connection = backend->connect([this, uid] { return signedIn(uid); });
        return FirestoreOfferCompanyProfileService(
            [connection, companyId]() -> std::optional<FirestorePathResolver> {
                return FirestorePathResolver(connection, companyId, QStringLiteral("modular_tank"));
            },
            []() -> QCoro::Task<void> { co_return; });
    }

    // Reads as admin, so the raw keys can be checked whatever the signed-in users may see.
    CloudMap storedProfile() { return valueOf(admin->get(kProfilePath)).data; }
};

} // namespace

TEST_F(FirestoreOfferCompanyProfileServiceTest, ManagersSaveItAndEveryMemberOfTheCompanyReadsIt)
{
    const OfferCompanyProfile profile(profileServiceFields());
    run(serviceFor("boss").save(profile));
    // The profile has no such field among those set here; the service adds the time itself when it
    // saves.
    EXPECT_TRUE(storedProfile().value("updatedAt").isTimestamp());

    const std::optional<OfferCompanyProfile> read = run(serviceFor("u1").fetch());
    ASSERT_TRUE(read);
    EXPECT_TRUE(offerCompanyProfileEquals(*read, profile));

    OfferCompanyProfile::Fields changed = profileServiceFields();
    changed.companyName = "Changed";
    EXPECT_EQ(codeOf(serviceFor("u1").save(OfferCompanyProfile(changed))), "permission-denied");
    EXPECT_EQ(codeOf(serviceFor("other").fetch()), "permission-denied") << "another company's profile";
    EXPECT_EQ(codeOf(serviceFor("other").save(OfferCompanyProfile(changed))), "permission-denied");
    // Both refused saves carried the name "Changed", so the first name still being here shows that
    // neither was written.
    EXPECT_EQ(storedProfile().value("companyName").toText(), "Quorvalin Tank");
}

TEST_F(FirestoreOfferCompanyProfileServiceTest, ARemovedLogoIsGoneFromTheDocumentAndOtherKeysStay)
{
    ASSERT_EQ(codeOf(admin->set(kProfilePath, {{"legacyNote", "kept"}})), QString());
    // The first save stores both logos, so the second has something to remove. Since saving keeps
    // unrelated keys such as legacyNote, leaving a logo out would not delete it; the service has
    // to remove its key explicitly.
    run(serviceFor("boss").save(OfferCompanyProfile(profileServiceFields())));
    OfferCompanyProfile::Fields withoutLeft = profileServiceFields();
    withoutLeft.leftLogoBase64.reset();
    withoutLeft.rightLogoBase64 = QString(); // an empty logo is no logo either
    run(serviceFor("boss").save(OfferCompanyProfile(withoutLeft)));

    const CloudMap stored = storedProfile();
    EXPECT_FALSE(stored.contains("leftLogoBase64"));
    EXPECT_FALSE(stored.contains("rightLogoBase64"));
    EXPECT_EQ(stored.value("legacyNote").toText(), "kept");
    const std::optional<OfferCompanyProfile> read = run(serviceFor("boss").fetch());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->leftLogoBase64(), std::nullopt);
    // The fetched profile has no right logo, while withoutLeft still holds an empty string, and
    // the comparison tells the two apart. After the reset below both hold nothing and match.
    EXPECT_FALSE(offerCompanyProfileEquals(*read, OfferCompanyProfile(withoutLeft))) << "an empty text reads as no logo";
    withoutLeft.rightLogoBase64.reset();
    EXPECT_TRUE(offerCompanyProfileEquals(*read, OfferCompanyProfile(withoutLeft)));
}

TEST_F(FirestoreOfferCompanyProfileServiceTest, MissingEmptyAndUnreadableDocuments)
{
    EXPECT_EQ(run(serviceFor("u1").fetch()), std::nullopt) << "nothing saved yet";
    // The document now exists but has no keys, and must read the same as a missing one.
    ASSERT_EQ(codeOf(admin->set(kProfilePath, CloudMap())), QString());
    EXPECT_EQ(run(serviceFor("u1").fetch()), std::nullopt) << "a document without data";
    // A number where text belongs must raise an error and not give nothing, or a damaged profile
    // would look like one never saved.
    ASSERT_EQ(codeOf(admin->set(kProfilePath, {{"companyName", 42}})), QString());
    EXPECT_THROW(run(serviceFor("u1").fetch()), TypeError);
}

TEST_F(FirestoreOfferCompanyProfileServiceTest, WithoutACompanyOrPastTheGuardNothingIsReadOrWritten)
{
    const FirestoreOfferCompanyProfileService noCompany([]() -> std::optional<FirestorePathResolver> { return std::nullopt; },
                                                        []() -> QCoro::Task<void> { co_return; });
    EXPECT_EQ(run(noCompany.fetch()), std::nullopt);
    // Must end without an exception; the check at the end of the test confirms that no document
    // came from it.
    run(noCompany.save(OfferCompanyProfile(profileServiceFields())));

    // Counts calls of the resolver callback. Staying at 0 through a fetch and a save proves that
    // the guard is awaited first and that its exception stops both.
    int scopes = 0;
    const FirestoreOfferCompanyProfileService blocked(
        [&scopes]() -> std::optional<FirestorePathResolver> {
            ++scopes;
            return std::nullopt;
        },
        []() -> QCoro::Task<void> {
            // The unreachable co_return below is what makes this lambda a coroutine. Without it
            // the exception would leave the call itself and not the awaited task.
            throw FirebaseConnectivityBlockedException();
            co_return;
        });
    EXPECT_THROW(run(blocked.fetch()), FirebaseConnectivityBlockedException);
    EXPECT_THROW(run(blocked.save(OfferCompanyProfile(profileServiceFields()))), FirebaseConnectivityBlockedException);
    EXPECT_EQ(scopes, 0);
    EXPECT_FALSE(valueOf(admin->get(kProfilePath)).exists);
}
