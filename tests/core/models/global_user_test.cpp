/*
 * Checks how a user record is read from and written to its cloud document, and what a merge over
 * an older document leaves behind. The plain tests use fromFirestore and toFirestore in memory;
 * the storage test sends the same maps through the fixture's admin connection. The verification
 * flag ties them together: it is written only when true, so a merge of a record without it cannot
 * clear a stored true.
 */
#include "core/models/global_user.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/errors/type_error.h"

using namespace quorvalin;
using namespace quorvalin::test;

TEST(GlobalUserTest, ReadsFieldsAndTakesDefaultsForMissingOrNullOnes)
{
    // A null field counts as a missing one: texts become empty, the product becomes modular_tank,
    // active is true and verification is false. The last row puts an "id" of "other" into the
    // data, which must not replace the uid7 passed in.
    const struct {
        const char *name;
        CloudMap data;
        const char *companyId;
        const char *email;
        const char *productId;
        bool isActive;
        bool emailVerificationRequired;
    } cases[] = {
        {"empty document", {}, "", "", "modular_tank", true, false},
        {"nulls",
         {{"companyId", nullptr}, {"email", nullptr}, {"productId", nullptr}, {"isActive", nullptr}, {"emailVerificationRequired", nullptr}},
         "",
         "",
         "modular_tank",
         true,
         false},
        {"full",
         {{"companyId", "c1"}, {"email", "a@x.com"}, {"productId", "p2"}, {"isActive", false}, {"emailVerificationRequired", true}},
         "c1",
         "a@x.com",
         "p2",
         false,
         true},
        {"without product and active flag", {{"companyId", "c1"}, {"email", "a@x.com"}}, "c1", "a@x.com", "modular_tank", true, false},
        {"unknown fields ignored", {{"companyId", "c1"}, {"updatedAt", CloudTimestamp()}, {"id", "other"}}, "c1", "", "modular_tank", true, false},
    };
    for (const auto &c : cases) {
        const GlobalUser user = GlobalUser::fromFirestore(QStringLiteral("uid7"), c.data);
        EXPECT_EQ(user.id(), "uid7") << c.name; // the document id, never a field
        EXPECT_EQ(user.companyId(), QString::fromLatin1(c.companyId)) << c.name;
        EXPECT_EQ(user.email(), QString::fromLatin1(c.email)) << c.name;
        EXPECT_EQ(user.productId(), QString::fromLatin1(c.productId)) << c.name;
        EXPECT_EQ(user.isActive(), c.isActive) << c.name;
        EXPECT_EQ(user.emailVerificationRequired(), c.emailVerificationRequired) << c.name;
    }
}

TEST(GlobalUserTest, AFieldOfAnotherTypeFailsTheRead)
{
    // Unlike a missing or null field, a present value of the wrong type is an error. Nothing is
    // converted: neither 1 nor "yes" passes for a boolean.
    const CloudMap mistyped[] = {
        {{"companyId", 42}},
        {{"email", true}},
        {{"productId", 1.5}},
        {{"isActive", "yes"}},
        {{"emailVerificationRequired", 1}},
        {{"companyId", CloudMap{{"id", "c1"}}}},
    };
    for (const CloudMap &data : mistyped)
        EXPECT_THROW(GlobalUser::fromFirestore(QStringLiteral("u1"), data), TypeError) << data.keys().join(QLatin1Char(',')).toStdString();
}

TEST(GlobalUserTest, WritesFourFieldsInOrderAndTheVerificationFlagOnlyWhenSet)
{
    const GlobalUser user(QStringLiteral("u1"), QStringLiteral("c1"), QStringLiteral("a@x.com"));
    const CloudMap plain = user.toFirestore();
    // The product and the active flag are written even at their defaults; the verification flag is
    // absent while false.
    EXPECT_EQ(plain.keys(), (QStringList{"companyId", "email", "productId", "isActive"}));
    EXPECT_EQ(plain.value("productId").toText(), "modular_tank");
    EXPECT_TRUE(plain.value("isActive").isBool());
    EXPECT_TRUE(plain.value("isActive").toBool());

    const GlobalUser flagged = user.copyWith(true);
    EXPECT_EQ(flagged.id(), "u1");
    EXPECT_EQ(flagged.companyId(), "c1");
    EXPECT_FALSE(user.emailVerificationRequired()); // the original is unchanged
    const CloudMap written = flagged.toFirestore();
    EXPECT_EQ(written.keys(), (QStringList{"companyId", "email", "productId", "isActive", "emailVerificationRequired"}));
    EXPECT_TRUE(written.value("emailVerificationRequired").toBool());
    // Without an argument copyWith keeps the flag. With false it clears it, and the field then
    // vanishes from the document instead of being written as false.
    EXPECT_TRUE(flagged.copyWith().emailVerificationRequired());
    EXPECT_FALSE(flagged.copyWith(false).toFirestore().contains("emailVerificationRequired"));

    // Read back, the record is the same.
    const GlobalUser read = GlobalUser::fromFirestore(QStringLiteral("u1"), written);
    // The id is not part of the document, so this comparison covers the stored fields only.
    EXPECT_EQ(read.toFirestore(), written);
}

namespace {
// Supplies the admin connection that the storage test writes and reads with.
class GlobalUserStorageTest : public CloudDatabaseTest {};
} // namespace

// Writers merge: saving a record whose flag is false keeps a stored true.
TEST_F(GlobalUserStorageTest, SavingFalseOverAStoredTrueLeavesTrue)
{
    // The two records differ in email and flag. The new email proves that the second merge took
    // effect; the surviving flag proves that a field absent from it was left alone.
    const GlobalUser registered = GlobalUser(QStringLiteral("u1"), QStringLiteral("c1"), QStringLiteral("a@x.com")).copyWith(true);
    // An empty code means success. The test stops at a failed write, since the checks below would
    // otherwise judge the wrong record.
    ASSERT_EQ(codeOf(admin->merge("global_users/u1", registered.toFirestore())), QString());
    const GlobalUser saved(QStringLiteral("u1"), QStringLiteral("c1"), QStringLiteral("b@x.com"));
    ASSERT_EQ(codeOf(admin->merge("global_users/u1", saved.toFirestore())), QString());

    const CloudDocumentSnapshot snapshot = valueOf(admin->get("global_users/u1"));
    // The snapshot carries the id apart from the data, matching the two arguments of the read.
    const GlobalUser stored = GlobalUser::fromFirestore(snapshot.id, snapshot.data);
    EXPECT_EQ(stored.id(), "u1");
    EXPECT_EQ(stored.email(), "b@x.com");
    EXPECT_TRUE(stored.emailVerificationRequired());
}
