/*
 * Checks the gate that text from outside passes before it is treated as an account action link.
 * Each row gives raw bytes and the expected refusal, and a link comes back exactly when there is
 * no refusal.
 */
#include "features/auth/utils/auth_action_link_input.h"

#include <QByteArray>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

using Refusal = AuthActionLinkInput::Refusal;

// A reset link padded with code characters to exactly `bytes` bytes.
QByteArray linkInputOfSize(qsizetype bytes)
{
    // The fixed part is 51 bytes long, so a size of 2048 adds 1997 letters. Sizes below 51 would
    // make the count negative.
    QByteArray link("quorvalin://auth/action?mode=resetPassword&oobCode=");
    link.append(QByteArray(bytes - link.size(), 'A'));
    return link;
}

struct LinkInputCase {
    const char *name;
    QByteArray input;
    Refusal expected;
};

} // namespace

TEST(AuthActionLinkInputTest, AcceptsOnlyShortActionLinksOfThisApplication)
{
    // The megabyte of FF bytes is not valid UTF-8 either, yet it is refused as too long: size is
    // judged before the text is decoded. In the invalid row, C3 opens a two-byte character that 28
    // cannot complete.
    const LinkInputCase cases[] = {
        {"verify link", "quorvalin://auth/action?mode=verifyEmail&oobCode=abc-_123", Refusal::None},
        {"reset link", "quorvalin://auth/action?mode=resetPassword&oobCode=xyz", Refusal::None},
        {"surrounding blanks", "  quorvalin://auth/action?mode=verifyEmail&oobCode=abc\n", Refusal::None},
        {"exactly 2048 bytes", linkInputOfSize(2048), Refusal::None},
        {"2049 bytes", linkInputOfSize(2049), Refusal::TooLong},
        {"a megabyte of garbage", QByteArray(1 << 20, '\xff'), Refusal::TooLong},
        {"invalid UTF-8", "quorvalin://auth/action?mode=verifyEmail&oobCode=\xc3\x28", Refusal::NotText},
        {"empty", "", Refusal::NotALink},
        {"another scheme", "https://auth/action?mode=verifyEmail&oobCode=abc", Refusal::NotALink},
        {"another path", "quorvalin://auth/other?mode=verifyEmail&oobCode=abc", Refusal::NotALink},
        {"unknown mode", "quorvalin://auth/action?mode=deleteAccount&oobCode=abc", Refusal::NotALink},
        {"no code", "quorvalin://auth/action?mode=verifyEmail", Refusal::NotALink},
        {"a file to open", "/usr/bin/xterm", Refusal::NotALink},
        {"an option", "--seal-secret", Refusal::NotALink},
    };
    for (const LinkInputCase &c : cases) {
        const AuthActionLinkInput::Checked checked = AuthActionLinkInput::check(c.input);
        EXPECT_EQ(checked.refusal, c.expected) << c.name;
        EXPECT_EQ(checked.link.has_value(), c.expected == Refusal::None) << c.name;
        if (checked.link) {
            // An accepted link is the input byte for byte, including any blanks around it.
            EXPECT_EQ(checked.link->toUtf8(), c.input) << c.name;
        }
    }
}
