/*
 * Decides which failures are kept from the user, by phrases in their text or by the type of their
 * exception together with the session flags. shouldSuppress tries its rules from the top and the
 * first that applies decides, so the sign-in errors are settled before the general permission
 * rule.
 */
#include "core/utils/app_error_suppression.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "features/auth/models/auth_sign_in_exceptions.h"
#include "platform/cloud/cloud_exception.h"

#include <QDebug>

namespace quorvalin {

namespace {

// An exception_ptr cannot be inspected directly, so the exception is rethrown and caught by type.
// A class derived from E matches as well.
template <typename E> bool suppressionFailureIs(const std::exception_ptr &failure)
{
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const E &) {
        return true;
    } catch (...) {
        return false; // another type: the caller's question is answered
    }
}

bool suppressionIsSignInCloudError(const std::exception_ptr &failure)
{
    return suppressionFailureIs<AuthFirestorePermissionDeniedException>(failure)
        || suppressionFailureIs<AuthFirestoreUnavailableException>(failure);
}

} // namespace

bool AppErrorSuppression::isMissingPlugin(const AppErrorReport &report)
{
    return report.text().contains(QLatin1String("MissingPluginException"))
        || report.text().contains(QLatin1String("No implementation found for method"));
}

// Takes bare text because reportEngineWarnings asks before it builds a report.
bool AppErrorSuppression::isLayoutOverflow(const QString &reportText)
{
    return reportText.contains(QLatin1String("overflowed by"));
}

bool AppErrorSuppression::isBuildPhaseMarkNeedsBuild(const AppErrorReport &report)
{
    return report.text().contains(QLatin1String("setState() or markNeedsBuild() called during build"))
        || report.text().contains(QLatin1String("cannot be marked as needing to build"));
}

bool AppErrorSuppression::shouldSuppress(const AppErrorReport &report, const SessionState &session)
{
    if (isMissingPlugin(report)) {
        qDebug().noquote() << kMissingPluginLinePrefix + report.text();
        return true;
    }
    const std::exception_ptr &failure = report.failure();
    // This rule answers in both directions: with the cloud available and nobody signed in the
    // error is hidden, otherwise it is shown and no later rule is tried.
    if (suppressionIsSignInCloudError(failure))
        return session.cloudAvailable && !session.signedIn;
    // The connectivity overlay tells the user already.
    if (suppressionFailureIs<FirebaseConnectivityBlockedException>(failure))
        return true;
    if (cloudErrorCodeOf(failure) == QStringLiteral("permission-denied")) {
        // A closing session loses its access before its listeners stop.
        if (session.sessionClosing)
            return true;
        // A denial for a signed-in user whose session is not closing gives false here and is
        // shown.
        return session.cloudAvailable && !session.signedIn;
    }
    return false;
}

} // namespace quorvalin
