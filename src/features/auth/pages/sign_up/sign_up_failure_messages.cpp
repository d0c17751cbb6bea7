/*
 * Maps failures to translation keys by rethrowing them and catching by type, once for the
 * registration and once for the step after verification. Both functions need a failure that holds
 * an exception, since rethrowing a null pointer is undefined. The caller translates the key.
 */
#include "features/auth/pages/sign_up/sign_up_failure_messages.h"

#include "features/auth/models/auth_sign_in_exceptions.h"
#include "platform/cloud/auth/auth_exception.h"

namespace quorvalin {

QString SignUpFailureMessages::registrationKeyOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AuthException &error) {
        // The codes are tried in turn; another code leaves the handler without returning and
        // reaches the generic key at the end.
        if (error.code() == QLatin1String(AuthException::kInvalidEmail))
            return QStringLiteral("invalid_email");
        if (error.code() == QLatin1String(AuthException::kEmailAlreadyInUse))
            return QStringLiteral("sign_up_error_email_in_use");
        if (error.code() == QLatin1String(AuthException::kWeakPassword))
            return QStringLiteral("sign_up_password_too_short");
    } catch (...) {
        // Registration failures and anything else share the generic text below.
    }
    return QStringLiteral("sign_up_error_generic");
}

QString SignUpFailureMessages::continueKeyOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AuthEmailNotVerifiedException &) {
        return QStringLiteral("verify_email_not_verified_yet");
    } catch (const AuthUserNotRegisteredException &) {
        return QStringLiteral("login_error_user_not_registered");
    } catch (const AuthFirestoreUnavailableException &) {
        return QStringLiteral("login_error_firestore_unavailable");
    } catch (const AuthFirestorePermissionDeniedException &) {
        return QStringLiteral("login_error_firestore_permission_denied");
    } catch (...) {
        // Error codes are not looked at here, unlike in registrationKeyOf: a failure that matches
        // no type above ends with this key.
        return QStringLiteral("verify_email_continue_error");
    }
}

} // namespace quorvalin
