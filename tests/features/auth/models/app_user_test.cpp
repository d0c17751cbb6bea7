/*
 * Checks the user record's conversion to and from cloud maps and its copy operation. Most tests
 * start from one complete map, change a key or two, and look at what the read accepts, drops or
 * rejects. Required texts and wrong types fail the whole read, whereas an unacceptable photo is
 * dropped and the rest is kept. Copying follows the same photo address rule and must tell a field
 * left out from one cleared on purpose.
 */
#include "features/auth/models/app_user.h"
#include "platform/errors/type_error.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace quorvalin;

namespace {

// The expected write order. The first five entries are texts and the remaining ten are flags, a
// split that the loop over flags below relies on.
const QStringList kAppUserKeyOrder{
    "id",           "name",          "email",         "profilePhotoUrl",     "profilePhotoBase64",
    "isRoot",       "isManager",     "viewAllRecords", "viewFinancialRecords", "createQuotes",
    "createOrders", "approveOrders", "enterProductionStages", "enterAssemblyAndDelivery", "mustChangePassword",
};

// The flags are a mix of true and false, so a flag read from or written to a neighbouring key is
// likely to show up as a difference.
CloudMap appUserFullMap()
{
    return CloudMap{
        {"id", "u1"},
        {"name", "Ada"},
        {"email", "ada@example.com"},
        {"profilePhotoUrl", "https://cdn.example.com/ada.jpg"},
        {"profilePhotoBase64", "/9j/4AAQ"},
        {"isRoot", false},
        {"isManager", true},
        {"viewAllRecords", true},
        {"viewFinancialRecords", false},
        {"createQuotes", true},
        {"createOrders", false},
        {"approveOrders", true},
        {"enterProductionStages", false},
        {"enterAssemblyAndDelivery", true},
        {"mustChangePassword", true},
    };
}

} // namespace

TEST(AppUserTest, WritesAllFifteenKeysInFieldOrderAndReadsThemBack)
{
    const AppUser user = AppUser::fromJson(appUserFullMap());
    const CloudMap written = user.toJson();
    EXPECT_EQ(written.keys(), kAppUserKeyOrder);
    // The map holds every key, so reading and writing it back must neither lose a value nor add
    // one.
    EXPECT_EQ(written, appUserFullMap());

    const CloudMap bare = AppUser("u2", "Bo", "bo@example.com").toJson();
    EXPECT_EQ(bare.keys(), kAppUserKeyOrder);
    EXPECT_TRUE(bare.value("profilePhotoUrl").isNull());
    EXPECT_TRUE(bare.value("profilePhotoBase64").isNull());
    // Starts at index 5, "isRoot", the first flag. A user built from id, name and email alone must
    // write each flag as a real false, not as null or a missing key.
    for (qsizetype i = 5; i < kAppUserKeyOrder.size(); ++i) {
        ASSERT_TRUE(bare.value(kAppUserKeyOrder[i]).isBool()) << kAppUserKeyOrder[i].toStdString();
        EXPECT_FALSE(bare.value(kAppUserKeyOrder[i]).toBool()) << kAppUserKeyOrder[i].toStdString();
    }
}

// Missing and null are treated alike on read. Writing then fills the gaps: a flag becomes false,
// and an absent photo address becomes an explicit null.
TEST(AppUserTest, MissingOrNullOptionalKeysReadAsAbsentOrFalse)
{
    const struct {
        const char *name;
        CloudMap data;
    } cases[] = {
        {"keys missing", {{"id", "u1"}, {"name", "Ada"}, {"email", "a@x.com"}}},
        {"keys null",
         {{"id", "u1"}, {"name", "Ada"}, {"email", "a@x.com"}, {"profilePhotoUrl", nullptr}, {"profilePhotoBase64", nullptr},
          {"isManager", nullptr}, {"isRoot", nullptr}, {"mustChangePassword", nullptr}}},
    };
    for (const auto &c : cases) {
        const AppUser user = AppUser::fromJson(c.data);
        EXPECT_FALSE(user.isManager()) << c.name;
        EXPECT_FALSE(user.isRoot()) << c.name;
        EXPECT_FALSE(user.mustChangePassword()) << c.name;
        EXPECT_FALSE(user.profilePhotoUrl()) << c.name;
        EXPECT_FALSE(user.profilePhotoBase64()) << c.name;
        const CloudMap written = user.toJson();
        EXPECT_EQ(written.value("isManager"), CloudValue(false)) << c.name;
        ASSERT_TRUE(written.contains("profilePhotoUrl")) << c.name;
        EXPECT_TRUE(written.value("profilePhotoUrl").isNull()) << c.name;
    }
}

TEST(AppUserTest, WrongTypesAndMissingRequiredTextsFailTheRead)
{
    const struct {
        const char *name;
        const char *key;
        // When set, the key is taken out of the map and the value column is ignored; otherwise the
        // value replaces the one in the map.
        bool removed;
        CloudValue value;
    } cases[] = {
        {"no name", "name", true, {}},
        {"no id", "id", true, {}},
        {"no email", "email", true, {}},
        {"number as name", "name", false, 7},
        {"null email", "email", false, nullptr},
        {"number as photo address", "profilePhotoUrl", false, 3},
        {"boolean as photo", "profilePhotoBase64", false, true},
        {"text as flag", "isManager", false, "true"},
        {"number as flag", "viewAllRecords", false, 1},
    };
    for (const auto &c : cases) {
        // Each case starts from a fresh complete map, so the altered key is the only possible
        // cause of the throw. There is no conversion between types: the text "true" and the number
        // 1 are both refused as flags.
        CloudMap data = appUserFullMap();
        if (c.removed)
            data.remove(c.key);
        else
            data.insert(c.key, c.value);
        EXPECT_THROW(AppUser::fromJson(data), TypeError) << c.name;
    }
}

TEST(AppUserTest, KeepsOnlyHttpsPhotoAddresses)
{
    const struct {
        const char *url;
        bool kept;
    } cases[] = {
        {"https://cdn.example.com/a.jpg", true},
        {"HTTPS://cdn.example.com/a.jpg", true},
        {"http://cdn.example.com/a.jpg", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:image/jpeg;base64,AAAA", false},
        {"https://", false},
        {"cdn.example.com/a.jpg", false},
        {"", false},
    };
    for (const auto &c : cases) {
        CloudMap data = appUserFullMap();
        data.insert("profilePhotoUrl", c.url);
        const AppUser read = AppUser::fromJson(data);
        EXPECT_EQ(read.profilePhotoUrl().has_value(), c.kept) << c.url;
        // The same table goes through copyWith, so a refused address cannot enter a user by that
        // way either.
        const AppUser copied = AppUser("u", "n", "e").copyWith({.profilePhotoUrl = QString::fromUtf8(c.url)});
        EXPECT_EQ(copied.profilePhotoUrl().has_value(), c.kept) << c.url;
        if (c.kept) {
            EXPECT_EQ(*read.profilePhotoUrl(), QString::fromUtf8(c.url));
        }
    }
}

TEST(AppUserTest, RefusesOversizedBase64PhotoOnRead)
{
    const struct {
        qsizetype size;
        // The limit is inclusive: a text of exactly the maximum length is kept, and one character
        // more drops the photo. Every character is a plain ASCII letter, so characters and bytes
        // count the same.
        bool kept;
    } cases[] = {{AppUser::kMaxPhotoBase64Bytes, true}, {AppUser::kMaxPhotoBase64Bytes + 1, false}};
    for (const auto &c : cases) {
        CloudMap data = appUserFullMap();
        data.insert("profilePhotoBase64", QString(c.size, QLatin1Char('A')));
        const AppUser user = AppUser::fromJson(data);
        EXPECT_EQ(user.profilePhotoBase64().has_value(), c.kept) << c.size;
        EXPECT_EQ(user.name(), "Ada") << c.size; // the rest of the record is read as usual
    }
}

TEST(AppUserTest, CopyKeepsWhatIsNotGivenAndClearsPhotosGivenAsNone)
{
    const AppUser user = AppUser::fromJson(appUserFullMap());

    const AppUser kept = user.copyWith();
    EXPECT_EQ(kept.toJson(), user.toJson());

    // For these fields none means "keep". The complete map has isManager set to true, so a none
    // taken as false would show in the comparison.
    const AppUser noneName = user.copyWith({.name = std::nullopt, .email = std::nullopt, .isManager = std::nullopt});
    EXPECT_EQ(noneName.toJson(), user.toJson());

    // For the two photo fields none means "clear", while leaving the field out means "keep". The
    // copy arguments must therefore keep these two cases apart.
    const AppUser clearedPhoto = user.copyWith({.profilePhotoBase64 = std::nullopt});
    EXPECT_FALSE(clearedPhoto.profilePhotoBase64());
    EXPECT_EQ(clearedPhoto.profilePhotoUrl(), user.profilePhotoUrl());

    // An empty optional passed as a value clears the address just as nullopt does, and the other
    // photo field is untouched.
    const AppUser clearedUrl = user.copyWith({.profilePhotoUrl = std::optional<QString>()});
    EXPECT_FALSE(clearedUrl.profilePhotoUrl());
    EXPECT_EQ(clearedUrl.profilePhotoBase64(), user.profilePhotoBase64());

    const AppUser newPhoto = user.copyWith({.profilePhotoBase64 = "QUJD"});
    EXPECT_EQ(newPhoto.profilePhotoBase64(), QString("QUJD"));
}

TEST(AppUserTest, CopyChangesOnlyTheGivenFlagAndKeepsTheId)
{
    const AppUser user = AppUser::fromJson(appUserFullMap());
    // The flag has to start as true; otherwise setting it to false below would prove nothing about
    // false being treated as a given value.
    ASSERT_TRUE(user.mustChangePassword());
    const AppUser copy = user.copyWith({.name = "Ada L.", .mustChangePassword = false});

    // The expectation is the original map with just the two edits, so any other field changed by
    // the copy fails the comparison.
    CloudMap expected = user.toJson();
    expected.insert("name", "Ada L.");
    expected.insert("mustChangePassword", false);
    EXPECT_EQ(copy.toJson(), expected);
    EXPECT_EQ(copy.id(), "u1");
}
