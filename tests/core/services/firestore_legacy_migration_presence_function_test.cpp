/*
 * Tests the server function that tells a caller whether a migration target already holds
 * documents. Each case signs in as one account, calls the function with a collection path and
 * turns the reply into text, either the flag or an error code. The accounts and documents are
 * seeded through the admin access, and each inactive, foreign or unknown account differs from the
 * permitted one in a single respect. An answer is given for two collections of the legacy company,
 * and other requests end in an error.
 */
#include "core/services/firestore_legacy_migration_presence_function.h"

#include "core/app/cloud_server_side.h"
#include "platform/cloud/cloud_test_support.h"

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

namespace Presence = FirestoreLegacyMigrationPresenceFunction;

const QString kPresenceUsers = QStringLiteral("companies/company/users");
const QString kPresenceOffers = QStringLiteral("companies/company/modular_tank/root/offers");

// The legacy company with one offer nobody but its manager reads, and no member records yet
// (the copy has not run): "m1" is bound to it by its global user, "gone" and "benched" are
// switched off (in the global user, in a member record), "other" belongs to c1.
class LegacyMigrationPresenceFunctionTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        // The base class sets up first, because reopen and admin are inherited and used right
        // after it.
        CloudDatabaseTest::SetUp();
        reopen(cloudServerSide());
        CloudWriteBatch seed;
        seed.set("global_users/m1", {{"companyId", "company"}, {"isActive", true}})
            .set("global_users/gone", {{"companyId", "company"}, {"isActive", false}})
            .set("global_users/benched", {{"companyId", "company"}, {"isActive", true}})
            .set("companies/company/users/benched", {{"name", "Benched"}, {"isActive", false}})
            .set("global_users/other", {{"companyId", "c1"}, {"isActive", true}})
            .set("companies/c1/users/u1", {{"name", "Ayşe"}})
            .set(kPresenceOffers + "/hidden", {{"id", "hidden"}, {"createdByUserId", "boss"}});
        // An empty code means the commit succeeded. A fatal failure in SetUp keeps the test body
        // from running on missing data.
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    // The answer's flag as text ("true"/"false"), or the failure's code.
    QString ask(const char *uid, const CloudMap &data)
    {
        // An empty uid stands for nobody signed in, the case that expects "unauthenticated".
        signInAs(QString::fromLatin1(uid));
        const auto outcome = outcomeOf(database->call(Presence::kName, data));
        // A failed call is reported by its code, and the value is read only after this return.
        if (!outcome.code.isEmpty())
            return outcome.code;
        const CloudValue *flag = outcome.value->find(Presence::kHasDocumentsKey);
        // The caller may not read the hidden offer, so a second entry in the answer could disclose
        // more than its existence.
        EXPECT_EQ(outcome.value->size(), 1) << "only the flag leaves the server";
        // A missing flag and one that is not a boolean both become "no flag", which matches no
        // expected text and so fails the row.
        return flag && flag->isBool() ? QString::fromLatin1(flag->toBool() ? "true" : "false") : QStringLiteral("no flag");
    }
};

} // namespace

TEST_F(LegacyMigrationPresenceFunctionTest, AnswersOnlyForTheCopysTargetsOfTheCallersOwnLegacyCompany)
{
    const auto path = [](const QString &text) { return CloudMap{{Presence::kCollectionPathKey, text}}; };
    // The users target holds just the record of "benched", and that is enough for "true" although
    // the member is inactive. A path that is missing or not text gives "invalid-argument", while
    // malformed text such as "companies//users" is refused like a foreign path.
    const struct {
        const char *what;
        const char *uid;
        CloudMap data;
        const char *expected;
    } rows[] = {
        {"the offers target", "m1", path(kPresenceOffers), "true"},
        {"the users target", "m1", path(kPresenceUsers), "true"},
        {"a document of the target", "m1", path(kPresenceOffers + "/hidden"), "permission-denied"},
        {"another collection of the product root", "m1", path("companies/company/modular_tank/root/orders"), "permission-denied"},
        {"another product root", "m1", path("companies/company/other_tank/root/offers"), "permission-denied"},
        {"the older layout itself", "m1", path("offers"), "permission-denied"},
        {"another company", "m1", path("companies/c1/users"), "permission-denied"},
        {"a path that is no path", "m1", path("companies//users"), "permission-denied"},
        {"no path", "m1", CloudMap(), "invalid-argument"},
        {"a path that is no text", "m1", CloudMap{{Presence::kCollectionPathKey, 5}}, "invalid-argument"},
        {"a member of another company about its own users", "other", path("companies/c1/users"), "permission-denied"},
        {"a member of another company about the legacy company", "other", path(kPresenceOffers), "permission-denied"},
        {"an inactive global user", "gone", path(kPresenceOffers), "permission-denied"},
        {"an inactive member record", "benched", path(kPresenceOffers), "permission-denied"},
        {"an account of no company", "stranger", path(kPresenceOffers), "permission-denied"},
        {"nobody signed in", "", path(kPresenceOffers), "unauthenticated"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(ask(row.uid, row.data), QString::fromLatin1(row.expected)) << row.what;

    // The flag follows the target.
    ASSERT_EQ(codeOf(admin->remove(kPresenceOffers + "/hidden")), QString());
    // The removed offer was the only one, so the same caller and path now give "false": an empty
    // target is an answer, not a refusal.
    EXPECT_EQ(ask("m1", path(kPresenceOffers)), "false");
}
