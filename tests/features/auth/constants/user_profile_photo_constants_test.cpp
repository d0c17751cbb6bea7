/*
 * Maps a user name to a background colour for its initials, so that the same name gets the same
 * colour each time. The name is trimmed and lower-cased, its UTF-16 units are summed, and the sum
 * modulo eight is the index into a palette of eight colours. The first test checks that sum for
 * each remainder, the second the palette it points into.
 */
#include "features/auth/constants/user_profile_photo_constants.h"

#include <QColor>
#include <QString>

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(UserProfilePhotoConstants, InitialsBackgroundSumsTheLowerCasedUnitsModuloEight)
{
    // An empty or blank name has the sum 0 and so takes the first colour, the same one as "x".
    // Together the rows reach all eight remainders.
    const struct {
        const char *why;
        QString name;
        const char *colour;
    } rows[] = {
        {"97 + 98 = 195, 195 mod 8 = 3", QStringLiteral("ab"), "#0d9488"},
        {"capitals are lowered first", QStringLiteral("AB"), "#0d9488"},
        {"blanks around are trimmed", QStringLiteral("  ab\t"), "#0d9488"},
        {"empty", QString(), "#2e4568"},
        {"blanks only", QStringLiteral("   "), "#2e4568"},
        {"100 mod 8 = 4", QStringLiteral("d"), "#ca8a04"},
        {"the blank inside counts: 97 + 32 + 98 = 227, mod 8 = 3", QStringLiteral("a b"), "#0d9488"},
        {"x, 120 mod 8 = 0", QStringLiteral("x"), "#2e4568"},
        {"y, 121 mod 8 = 1", QStringLiteral("Y"), "#2563eb"},
        {"z, 122 mod 8 = 2", QStringLiteral("z"), "#7c3aed"},
        {"e, 101 mod 8 = 5", QStringLiteral("e"), "#dc2626"},
        {"f, 102 mod 8 = 6", QStringLiteral("F"), "#9333ea"},
        // Lower-casing beyond ASCII: Ğ (286) lowers to ğ (287), 287 mod 8 = 7.
        {"non-ASCII capital", QStringLiteral("\u011E"), "#0891b2"},
        // A character outside the basic plane counts as its two UTF-16 units:
        // U+1F600 = D83D DE00, 55357 + 56832 = 112189, mod 8 = 5.
        {"surrogate pair", QStringLiteral("\U0001F600"), "#dc2626"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(UserProfilePhotoConstants::initialsBackground(row.name).name(), QString::fromLatin1(row.colour));
    }
}

TEST(UserProfilePhotoConstants, ThePaletteIsOpaqueAndInItsOrder)
{
    // The position is the remainder, so reordering the palette would change the colours of
    // existing names.
    const char *expected[] = {"#2e4568", "#2563eb", "#7c3aed", "#0d9488", "#ca8a04", "#dc2626", "#9333ea", "#0891b2"};
    // A size mismatch must stop the test here, because the loop reads by index.
    ASSERT_EQ(UserProfilePhotoConstants::initialsPalette().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(UserProfilePhotoConstants::initialsPalette().at(i).name(), QString::fromLatin1(expected[i]));
        // name() gives only #rrggbb, so a translucent colour would pass the line above unnoticed.
        EXPECT_EQ(UserProfilePhotoConstants::initialsPalette().at(i).alpha(), 255);
    }
}
