/*
 * Checks the initials shown for a person in two stages. The first picks the letters and leaves
 * their case alone; the second capitalises them by the rules of the interface language. The rows
 * run both on the same name, so a failure shows which stage went wrong.
 */
#include "features/auth/utils/profile_initials_from_name.h"
#include "features/auth/utils/user_profile_initials.h"

#include <QString>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

struct InitialsRow {
    const char *name;
    QString given;
    // Kept apart from the capitalised form because the right capital depends on the language,
    // which the picking stage is not given.
    QString letters; // as written
    QString shownInEnglish;
};

} // namespace

TEST(ProfileInitialsFromName, OneWordGivesTwoLettersAndMoreWordsTheFirstAndLast)
{
    // Words are split on runs of blanks and the middle ones are ignored: "north  east  depot"
    // gives n and d. A name made of blanks, tabs or newlines gives an empty text, not a blank one.
    const InitialsRow rows[] = {
        {"one word", QStringLiteral("office"), QStringLiteral("of"), QStringLiteral("OF")},
        {"two words", QStringLiteral("sales office"), QStringLiteral("so"), QStringLiteral("SO")},
        {"middle word and double blanks", QStringLiteral("north  east  depot"), QStringLiteral("nd"), QStringLiteral("ND")},
        {"one letter", QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("X")},
        {"surrounding blanks", QStringLiteral("  Ada Lovelace  "), QStringLiteral("AL"), QStringLiteral("AL")},
        {"empty", QString(), QString(), QString()},
        {"blanks only", QStringLiteral("   "), QString(), QString()},
        {"tab and newline only", QStringLiteral("\t\n "), QString(), QString()},
        // Characters are code points: a surrogate pair is never cut in half.
        {"pair then letter", QStringLiteral("\U0001F600x"), QStringLiteral("\U0001F600x"), QStringLiteral("\U0001F600X")},
        {"pair in each word", QStringLiteral("\U0001F600a \U0001F680b"), QStringLiteral("\U0001F600\U0001F680"),
         QStringLiteral("\U0001F600\U0001F680")},
        {"lone pair", QStringLiteral("\U0001F600"), QStringLiteral("\U0001F600"), QStringLiteral("\U0001F600")},
    };
    for (const InitialsRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(profileInitialsFromName(row.given), row.letters);
        EXPECT_EQ(UserProfileInitials::shown(row.given, QStringLiteral("en_US")), row.shownInEnglish);
    }
}

TEST(ProfileInitialsFromName, TheInterfaceLanguageDecidesTheCapitalOfI)
{
    // Turkish capitalises i to a dotted İ (U+0130), so "istanbul ofis" gives İO there and IO in
    // English or German. The bare language code "tr" must act like "tr_TR".
    const struct {
        const char *localeName;
        QString shown;
    } rows[] = {
        {"tr_TR", QStringLiteral("\u0130O")},
        {"tr", QStringLiteral("\u0130O")},
        {"en_US", QStringLiteral("IO")},
        {"de_DE", QStringLiteral("IO")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.localeName);
        EXPECT_EQ(UserProfileInitials::shown(QStringLiteral("istanbul ofis"), QString::fromLatin1(row.localeName)), row.shown);
    }
    // The dotless ı keeps no dot in either language.
    EXPECT_EQ(UserProfileInitials::shown(QStringLiteral("\u0131rmak"), QStringLiteral("tr_TR")), QStringLiteral("IR"));
}
