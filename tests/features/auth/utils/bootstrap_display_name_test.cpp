/*
 * Checks how a display name is made from an email address, with a fixed name when the address
 * yields none.
 */
#include "features/auth/utils/bootstrap_display_name.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(BootstrapDisplayNameTest, DerivesTheNameFromTheLocalPart)
{
    // Dots separate words and empty pieces vanish, so "x..y" gives "X Y". The text ends at the
    // first @, and "..." leaves nothing, hence the fallback.
    const struct {
        const char *email;
        const char *name;
    } cases[] = {
        {"sales.team@x.com", "Sales Team"},
        {"  Sales.Team@X.COM ", "Sales Team"},
        {"office@x.com", "Office"},
        {"a.b.c@x.com", "A B C"},
        {"x..y@x.com", "X Y"},
        {".lead.@x.com", "Lead"},
        {"iris@x.com", "Iris"},
        {"émile.zola@x.com", "Émile Zola"},
        {"o'neil@x.com", "O'neil"},
        {"first@second@x.com", "First"},
        {"@x.com", "Root Admin"},
        {"no-at-sign", "Root Admin"},
        {"", "Root Admin"},
        {"...@x.com", "Root Admin"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(deriveBootstrapDisplayName(QString::fromUtf8(c.email)), QString::fromUtf8(c.name)) << c.email;
}
