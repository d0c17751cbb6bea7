/*
 * Turns a caught sign-in failure into what the page can show. The function of() rethrows the
 * failure and picks a clause by exception type; cloud sign-in errors go on to ofAuthCode, which
 * picks by error code. Failures with a text of their own get its key, the rest get the generic key
 * with a code or type name as detail. Nothing is translated until text() is called, so the message
 * follows the language in use at that moment.
 */
#include "features/auth/pages/login/login_failure_message.h"

#include "core/utils/label_translation.h"
#include "features/auth/models/auth_sign_in_exceptions.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/coded_exception.h"
#include "platform/errors/timeout_error.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace quorvalin {

namespace {

const QString kLoginGenericKey = QStringLiteral("login_error_generic");

LoginFailureMessage loginMessage(const char *key, QString detail = {}, QString debugLogLine = {})
{
    LoginFailureMessage message;
    message.key = QString::fromLatin1(key);
    message.detail = std::move(detail);
    message.debugLogLine = std::move(debugLogLine);
    return message;
}

LoginFailureMessage genericLoginMessage(QString detail, QString debugLogLine = {})
{
    LoginFailureMessage message;
    message.key = kLoginGenericKey;
    message.detail = std::move(detail);
    message.debugLogLine = std::move(debugLogLine);
    return message;
}

// Cuts the namespaces off a class name. For "std::runtime_error" the last "::" is at 3, so the
// text from 5 on is kept: "runtime_error". For "a::Box<b::C>" the search looks only at "a::Box",
// finds 1 and keeps "Box<b::C>", arguments included.
QString readableTypeName(const std::type_info *type)
{
    if (!type)
        return QStringLiteral("unknown");
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it is released by std::free and not by
    // delete. When it reports failure, the mangled name is used.
    std::unique_ptr<char, void (*)(void *)> demangled(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), std::free);
    QString name = status == 0 && demangled ? QString::fromUtf8(demangled.get()) : QString::fromUtf8(type->name());
    // Template arguments would hide the class's own name behind their namespaces.
    const qsizetype templateStart = name.indexOf(QLatin1Char('<'));
    const QString plain = templateStart >= 0 ? name.left(templateStart) : name;
    const qsizetype scope = plain.lastIndexOf(QStringLiteral("::"));
    return scope >= 0 ? name.mid(scope + 2) : name;
}

} // namespace

LoginFailureMessage LoginFailureMessage::ofAuthCode(const QString &code)
{
    if (code == QLatin1String(AuthException::kInvalidEmail))
        return loginMessage("invalid_email");
    if (code == QLatin1String(AuthException::kUserDisabled))
        return loginMessage("login_error_user_disabled");
    // One key for three codes: the text does not tell an unknown account from a wrong password.
    if (code == QLatin1String(AuthException::kUserNotFound) || code == QLatin1String(AuthException::kWrongPassword) ||
        code == QLatin1String(AuthException::kInvalidCredential))
        return loginMessage("login_error_invalid_credentials");
    if (code == QLatin1String("api-key-not-valid.-please-pass-a-valid-api-key.") || code == QLatin1String("invalid-api-key"))
        return loginMessage("login_error_firebase_config", code);
    if (code == QLatin1String(AuthException::kKeychainError))
        return loginMessage("login_error_keychain");
    return genericLoginMessage(code);
}

QString LoginFailureMessage::typeNameOf(const std::exception_ptr &failure)
{
    if (!failure)
        return QStringLiteral("unknown");
    try {
        std::rethrow_exception(failure);
    } catch (...) {
        // The type can be read only while the exception is being handled, so this call must stay
        // inside the clause.
        return readableTypeName(abi::__cxa_current_exception_type());
    }
}

// The failure must hold an exception, since rethrowing a null pointer is undefined; typeNameOf
// alone answers for null. The clauses are tried from top to bottom, so a derived class has to
// stand above its bases or its own text is never reached.
LoginFailureMessage LoginFailureMessage::of(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AuthEmailNotVerifiedException &) {
        LoginFailureMessage message;
        message.opensEmailVerification = true;
        return message;
    } catch (const AuthUserInactiveException &) {
        return loginMessage("login_error_user_inactive");
    } catch (const AuthFirestorePermissionDeniedException &) {
        return loginMessage("login_error_firestore_permission_denied");
    } catch (const AuthFirestoreUnavailableException &) {
        return loginMessage("login_error_firestore_unavailable");
    } catch (const AuthUserNotRegisteredException &) {
        return loginMessage("login_error_user_not_registered");
    } catch (const TimeoutError &) {
        return loginMessage("login_error_timeout");
    } catch (const AuthException &error) {
        return ofAuthCode(error.code());
    } catch (const CloudException &error) {
        if (error.code() == QLatin1String("unavailable"))
            return loginMessage("login_error_firestore_unavailable");
        if (error.code() == QLatin1String("permission-denied"))
            return loginMessage("login_error_firestore_permission_denied");
        return genericLoginMessage(error.code());
    } catch (const CodedException &error) {
        // A failure of a platform service below the cloud (secure storage, mail, channels).
        const QString line = QStringLiteral("Sign-in failed with platform error: ") + QString::fromUtf8(error.what());
        // Either the message or the code may name the keychain, in any letter case; the log line
        // is kept in both outcomes.
        if (error.message().contains(QLatin1String("keychain"), Qt::CaseInsensitive) ||
            error.code().contains(QLatin1String("keychain"), Qt::CaseInsensitive))
            return loginMessage("login_error_keychain", {}, line);
        return genericLoginMessage(error.code(), line);
    } catch (const std::exception &error) {
        return genericLoginMessage(typeNameOf(failure),
                                   QStringLiteral("Sign-in failed with unexpected error: ") + QString::fromUtf8(error.what()));
    } catch (...) {
        // Something not derived from std::exception has no what() to log, so its type name serves
        // both as detail and in the log line.
        const QString type = typeNameOf(failure);
        return genericLoginMessage(type, QStringLiteral("Sign-in failed with unexpected error: ") + type);
    }
}

QString LoginFailureMessage::text() const
{
    if (opensEmailVerification)
        return {};
    const QString base = LabelTranslation::translate(key);
    // A base text "Failed" with the detail "x-1" gives "Failed (x-1)".
    return detail.isEmpty() ? base : base + QStringLiteral(" (") + detail + QLatin1Char(')');
}

} // namespace quorvalin
