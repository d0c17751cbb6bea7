/*
 * Turns the text of an e-mail action link into one Result. A verify link is applied at once, while
 * a reset link is only checked, so its code stays unused for the later password confirmation. Text
 * that does not parse gives NotALink without a backend call, and an AuthException ends up in the
 * Result instead of reaching the caller.
 */
#include "platform/cloud/auth/auth_action_link_handler.h"

#include "platform/cloud/auth/auth_action_link.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/auth/cloud_auth.h"

#include <QDebug>

namespace quorvalin {

bool AuthActionLinkHandler::isActionLink(const QString &text)
{
    return AuthActionLink::parse(text).has_value();
}

// The link is taken by value so that it outlives each suspension; auth is a reference and must
// live until the task ends.
QCoro::Task<AuthActionLinkHandler::Result> AuthActionLinkHandler::apply(CloudAuth &auth, QString link)
{
    const std::optional<AuthActionLink> parsed = AuthActionLink::parse(link);
    Result result;
    if (!parsed)
        co_return result;
    try {
        if (parsed->mode == QLatin1String(AuthActionLink::kVerifyEmail)) {
            auto applying = auth.applyActionCode(parsed->oobCode);
            co_await std::move(applying);
            result.outcome = Outcome::EmailVerified;
        } else {
            auto checking = auth.checkActionCode(parsed->oobCode);
            const AuthActionRecord action = co_await std::move(checking);
            // The mode in the link is only text: mode=resetPassword with a code recorded for
            // verifyEmail fails here, before email and oobCode are filled.
            if (action.mode != QLatin1String(AuthActionLink::kResetPassword))
                throw AuthException(AuthException::kInvalidActionCode);
            result.outcome = Outcome::PasswordResetReady;
            result.email = action.email;
            result.oobCode = parsed->oobCode;
        }
    } catch (const AuthException &error) {
        result.outcome = Outcome::Failed;
        result.failureCode = error.code();
    }
    // The code itself stays out of the log: it is a credential until used.
    qDebug().noquote() << QStringLiteral("E-mail action link (%1):").arg(parsed->mode)
                       << (result.outcome == Outcome::Failed ? result.failureCode : QStringLiteral("applied"));
    co_return result;
}

} // namespace quorvalin
