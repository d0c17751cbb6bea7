/*
 * Pins the Turkish order of texts, first through std::sort with lessThan as its predicate, then
 * pair by pair through the sign of compare. Each pair is compared in both directions, because
 * sorting relies on swapped arguments giving the opposite result.
 */
#include "common/utils/turkish_alphabet_order.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

using namespace quorvalin;

TEST(TurkishAlphabetOrderTest, sortsNamesInTurkishOrder)
{
    QStringList names{QStringLiteral("Zeynep"), QStringLiteral("Ömer"), QStringLiteral("İnci"),
                      QStringLiteral("Işık"),   QStringLiteral("Cem"),  QStringLiteral("Çiğdem")};
    std::sort(names.begin(), names.end(), TurkishAlphabetOrder::lessThan);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Cem"), QStringLiteral("Çiğdem"), QStringLiteral("Işık"),
                                  QStringLiteral("İnci"), QStringLiteral("Ömer"), QStringLiteral("Zeynep")}));

    // q, w and x are not in the Turkish alphabet, yet they keep their Latin places: q before s, w
    // and x between ü and z.
    QStringList letters{QStringLiteral("z"), QStringLiteral("ş"), QStringLiteral("s"), QStringLiteral("ğ"),
                        QStringLiteral("g"), QStringLiteral("ü"), QStringLiteral("u"), QStringLiteral("q"),
                        QStringLiteral("w"), QStringLiteral("x")};
    std::sort(letters.begin(), letters.end(), TurkishAlphabetOrder::lessThan);
    EXPECT_EQ(letters.join(QString()), QStringLiteral("gğqsşuüwxz"));
}

TEST(TurkishAlphabetOrderTest, comparesPairs)
{
    struct Case {
        const char *a;
        const char *b;
        int order;
    };
    const Case cases[] = {
        {"ALİ", "ali", 0},
        {"ALI", "alı", 0},
        {"ALI", "ali", -1},
        {"Ali", "Ali Veli", -1},
        {"Ali 2", "Alib", -1},
        {"Zed", "Émile", -1},
        {"Şule", "Sude", 1},
        {"Çağla", "Cansu", 1},
        {"ÖZGE", "özge", 0},
        {"Ünal", "Uğur", 1},
        {"ılgaz", "ilgaz", -1},
        {"1. Kat", "Ahmet", -1},
        {"Émile", "Ωmega", -1}, // outside the alphabet: by code point
        {"", "", 0},
        {"", "a", -1},
    };
    for (const Case &c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        const int forward = TurkishAlphabetOrder::compare(a, b);
        const int backward = TurkishAlphabetOrder::compare(b, a);
        // Reduces the result to its sign, so compare may return 7 or -3 as well as 1 or -1.
        EXPECT_EQ((forward > 0) - (forward < 0), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ((backward > 0) - (backward < 0), -c.order) << c.b << " vs " << c.a;
    }
}
