#pragma once

#include <QString>

#include <QCoroTask>

namespace quorvalin {

class CloudAuth;

// Applies an e-mail action link (the argument the host program is started with).
namespace AuthActionLinkHandler {

enum class Outcome {
    // Not an action link of this application.
    NotALink,
    // The e-mail address is verified now.
    EmailVerified,
    // The reset code is valid; the new password is chosen on the reset page.
    PasswordResetReady,
    // The code is unknown, used or expired (see failureCode).
    Failed,
};

struct Result {
    Outcome outcome = Outcome::NotALink;
    // For PasswordResetReady: the address and the code to confirm the reset with.
    QString email;
    QString oobCode;
    // For Failed: the authentication error code.
    QString failureCode;
};

bool isActionLink(const QString &text);
QCoro::Task<Result> apply(CloudAuth &auth, QString link);

} // namespace AuthActionLinkHandler

} // namespace quorvalin
