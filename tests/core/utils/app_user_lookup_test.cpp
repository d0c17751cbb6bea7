/*
 * Checks how a user is found in a list by id or by e-mail address, and the normalising that the
 * address search rests on. The id search trims only the id asked for, while the e-mail search
 * normalises both sides. When several users match, the first in the list is taken.
 */
#include "core/utils/app_user_lookup.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(AppUserLookupTest, NormalizeEmailTrimsAndFoldsCaseWithoutLocale)
{
    const struct {
        QString input;
        QString expected;
    } cases[] = {
        {"  Ada@Example.COM \t\n", "ada@example.com"},
        {" \t\n ", ""},
        {"", ""},
        {"ISIL@X.COM", "isil@x.com"},                  // I is always i, never the dotless ı
        {QString::fromUtf8("ışıl@x.com"), QString::fromUtf8("ışıl@x.com")}, // and ı stays ı
        {QString::fromUtf8("ÖZGÜR@X.COM"), QString::fromUtf8("özgür@x.com")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(normalizeEmail(c.input), c.expected) << c.input.toStdString();
    // Dotless and dotted i stay different letters, so two addresses that differ only in them do
    // not meet.
    EXPECT_NE(normalizeEmail(QString::fromUtf8("ısıl@x.com")), normalizeEmail("ISIL@x.com"));
}

TEST(AppUserLookupTest, ResolvesByTrimmedExactId)
{
    // The id " 7 " is trimmed to "7", passes by the first user, whose stored id keeps its blanks,
    // and finds "seven" before "second". Case counts: "a" does not find "A".
    const QList<AppUser> users{AppUser(" 7 ", "padded", "p@x.com"), AppUser("7", "seven", "s@x.com"), AppUser("7", "second", "t@x.com"),
                               AppUser("A", "upper", "u@x.com")};
    const struct {
        const char *id;
        const char *expectedName; // nullptr: none
    } cases[] = {
        {"   ", nullptr}, {"", nullptr}, {" 7 ", "seven"}, {"7", "seven"}, {"a", nullptr}, {"A", "upper"}, {"8", nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<AppUser> found = resolveAppUserById(users, c.id);
        if (!c.expectedName) {
            EXPECT_FALSE(found) << c.id;
            continue;
        }
        // Must stop the test when nobody was found, since the next line reads through the
        // optional.
        ASSERT_TRUE(found) << c.id;
        EXPECT_EQ(found->name(), c.expectedName) << c.id;
    }
    // The stored id is not trimmed: an id of blanks finds nothing even when a stored id is blank.
    EXPECT_FALSE(resolveAppUserById({AppUser(" ", "blank", "b@x.com")}, " "));
}

TEST(AppUserLookupTest, ResolvesByNormalisedEmailFirstInListOrder)
{
    // The first user's stored address has a leading blank and capitals and is still found ahead of
    // the exact spelling after it. The last user's address is blank, yet a blank search must find
    // nobody rather than match two empty texts.
    const QList<AppUser> users{AppUser("1", "first", " Ada@Example.com"), AppUser("2", "second", "ada@example.com"),
                               AppUser("3", "other", "bo@example.com"), AppUser("4", "blank", "  ")};
    const struct {
        const char *email;
        const char *expectedName;
    } cases[] = {
        {"  ADA@example.COM ", "first"}, {"bo@example.com", "other"}, {"nobody@example.com", nullptr}, {"   ", nullptr}, {"", nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<AppUser> found = resolveAppUserByEmail(users, c.email);
        if (!c.expectedName) {
            EXPECT_FALSE(found) << c.email;
            continue;
        }
        ASSERT_TRUE(found) << c.email;
        EXPECT_EQ(found->name(), c.expectedName) << c.email;
    }
}
