/*
 * Checks the comparison of version texts by their first three numbers. Build and pre-release
 * suffixes do not count, and a part that is missing or cannot be read is 0.
 */
#include "core/utils/app_version_compare.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(AppVersionCompareTest, comparesMajorMinorPatch)
{
    struct Case {
        const char *a;
        const char *b;
        int order; // sign of a compared with b
    };
    // Parts are compared as numbers, so 1.10.0 is above 1.9.9, which a text comparison would
    // reverse. A fourth part is ignored.
    const Case cases[] = {
        {"1.10.0", "1.9.9", 1},
        {"1.2", "1.2.0", 0},
        {"1.2.3+45", "1.2.3", 0},
        {"2.0.0-beta", "2.0.0", 0},
        {"2.0.0-beta.1+7", "2.0.0", 0},
        {"", "0.0.0", 0},
        {"   ", "0", 0},
        {"1.x.3", "1.0.3", 0},
        {"1.2.3.9", "1.2.3", 0},
        {"1.2.3", "1.2.4", -1},
        {"2", "1.99.99", 1},
        {" 1.2.3 ", "1.2.3", 0},
        {"10.0.0", "9.0.0", 1},
        {"1.2.99999999999999999999", "1.2.0", 0}, // too large to read: 0
    };
    for (const Case &c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        // Asked in both directions: equal versions are at least each other, while for order 1 only
        // the first question is true.
        EXPECT_EQ(AppVersionCompare::isAtLeast(a, b), c.order >= 0) << c.a << " vs " << c.b;
        EXPECT_EQ(AppVersionCompare::isAtLeast(b, a), c.order <= 0) << c.b << " vs " << c.a;
        EXPECT_EQ(AppVersionCompare::isNewer(a, b), c.order > 0) << c.a << " vs " << c.b;
    }
    EXPECT_FALSE(AppVersionCompare::isNewer(QStringLiteral("1.2.3"), QStringLiteral("1.2.3")));
}

TEST(AppVersionCompareTest, parsesParts)
{
    // Everything from the first suffix sign is cut, leaving "3.14", and the missing patch becomes
    // 0.
    EXPECT_EQ(AppVersionCompare::parseVersionParts(QStringLiteral("3.14-rc1+build.5")), (std::array<qint64, 3>{3, 14, 0}));
    EXPECT_EQ(AppVersionCompare::parseVersionParts(QStringLiteral("1..3")), (std::array<qint64, 3>{1, 0, 3}));
}
