#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

// The link of an e-mail action: quorvalin://auth/action?mode=verifyEmail&oobCode=... (or
// mode=resetPassword).
struct AuthActionLink {
    static constexpr char kVerifyEmail[] = "verifyEmail";
    static constexpr char kResetPassword[] = "resetPassword";

    QString mode;
    QString oobCode;

    QString toString() const;
    // Nothing when the text is not such a link or lacks the mode or the code.
    static std::optional<AuthActionLink> parse(const QString &text);
};

} // namespace quorvalin
