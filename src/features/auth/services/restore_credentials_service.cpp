/*
 * Joins the platform channel, the cloud functions and the auth service into a silent sign-in and
 * the registration that makes it possible. Both paths take the same steps: get the app's origin,
 * begin at the backend, hand the options to the platform, and send its response back to complete.
 * The steps live in private coroutines that may throw; the public methods run them through
 * attempt() and log a failure. Two preference keys remember which account was registered last, so
 * that the work is not repeated.
 */
#include "features/auth/services/restore_credentials_service.h"

#include "core/firebase/firebase_bootstrap.h"
#include "features/auth/services/auth_service.h"
#include "features/auth/services/restore_credentials_backend.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"
#include "platform/preferences/preference_store.h"

#include <QDebug>

#include <stdexcept>

namespace quorvalin {

namespace {

// A channel answer other than a value: an error of the host, or no handler at all.
class RestoreChannelError : public std::runtime_error {
public:
    // Keeps the code and message apart from the what() text, because
    // ensureRestoreCredentialSynced() decides by the code. describe() is static, so it can run
    // before the members exist.
    explicit RestoreChannelError(const MethodResult &result)
        : std::runtime_error(describe(result).toStdString()), code(result.errorCode()), message(result.errorMessage())
    {
    }
    QString code;
    QString message;

private:
    static QString describe(const MethodResult &result)
    {
        if (result.isNotImplemented())
            return QStringLiteral("no handler for the restore credential channel");
        return QStringLiteral("PlatformException(%1, %2)").arg(result.errorCode(), result.errorMessage());
    }
};

// Turns an answer without a value into an exception, so that callers can chain steps and handle
// errors in one place. The channel is held by reference across the wait, so the service that owns
// it must outlive the task.
QCoro::Task<QVariant> invokeRestoreChannel(const MethodChannel &channel, QString method, QVariant arguments = {})
{
    auto calling = channel.invokeMethod(method, std::move(arguments));
    const MethodResult result = co_await calling;
    if (!result.isSuccess())
        throw RestoreChannelError(result);
    co_return result.value();
}

QVariantMap requestJson(const QString &json)
{
    // The options text goes to the platform unparsed, under the key shared by the get and create
    // calls.
    return {{QStringLiteral("requestJson"), json}};
}

} // namespace

RestoreCredentialsService::RestoreCredentialsService(bool enabled, AuthService *auth, RestoreCredentialsBackend &backend,
                                                     PreferenceStore *preferences, BinaryMessenger &messenger)
    : m_enabled(enabled), m_auth(auth), m_backend(backend), m_preferences(preferences), m_channel(kChannelName, messenger)
{
}

RestoreCredentialsService &RestoreCredentialsService::instance()
{
    static RestoreCredentialsService service(false, nullptr, RestoreCredentialsBackend::instance(), nullptr);
    return service;
}

AuthService &RestoreCredentialsService::auth() const
{
    return m_auth ? *m_auth : AuthService::instance();
}

PreferenceStore &RestoreCredentialsService::preferences() const
{
    return m_preferences ? *m_preferences : PreferenceStore::instance();
}

QCoro::Task<bool> RestoreCredentialsService::isSupported()
{
    if (!m_enabled || !FirebaseBootstrap::isCloudAvailable())
        co_return false;
    auto asking = m_channel.invokeMethod(QStringLiteral("isSupported"));
    const MethodResult result = co_await asking;
    // The channel is asked directly here, so an error or a missing handler gives false instead of
    // an exception. The value must be a real bool: a text "true" also counts as false.
    co_return result.isSuccess() && result.value().typeId() == QMetaType::Bool && result.value().toBool();
}

QCoro::Task<std::optional<QString>> RestoreCredentialsService::apkKeyHashOrigin()
{
    auto asking = attempt(invokeRestoreChannel(m_channel, QStringLiteral("getApkKeyHashOrigin")));
    const Attempt<QVariant> answer = co_await asking;
    // The failure is tested first, because the value may only be read without one. An error,
    // another type and an empty text all give nothing, and callers then stop before any cloud
    // function is called.
    if (answer.failure || answer.value->typeId() != QMetaType::QString || answer.value->toString().isEmpty())
        co_return std::nullopt;
    co_return answer.value->toString();
}

QCoro::Task<bool> RestoreCredentialsService::tryRestoreSignIn()
{
    auto supporting = isSupported();
    if (!co_await supporting)
        co_return false;
    // With an account already signed in there is nothing to restore, and the current session is
    // left alone.
    if (auth().currentFirebaseUser())
        co_return true;
    auto restoring = attempt(restoreSignIn());
    const Attempt<bool> restored = co_await restoring;
    if (restored.failure) {
        // A failed restore is only logged, and the caller gets the same false as when there is no
        // credential.
        qDebug().noquote() << QStringLiteral("Restore credential sign-in skipped: ") + failureText(restored.failure);
        co_return false;
    }
    co_return *restored.value;
}

// May throw from the backend, the channel or the sign-in, so it is run through attempt(). A
// missing origin or an empty platform response is no error and simply gives false.
QCoro::Task<bool> RestoreCredentialsService::restoreSignIn()
{
    auto originAsking = apkKeyHashOrigin();
    const std::optional<QString> origin = co_await originAsking;
    if (!origin)
        co_return false;
    auto beginning = m_backend.beginSignIn(*origin);
    const RestoreCredentialChallenge challenge = co_await beginning;
    auto getting = invokeRestoreChannel(m_channel, QStringLiteral("getRestoreCredential"), requestJson(challenge.optionsJson));
    const QVariant response = co_await getting;
    // A null value also converts to an empty text, so it ends the attempt here, before the
    // completing call.
    if (response.toString().isEmpty())
        co_return false;
    auto completing = m_backend.completeSignIn(challenge.challengeId, *origin, response.toString());
    const QString token = co_await completing;
    auto signingIn = auth().signInWithCustomToken(token);
    co_await signingIn;
    // The result is read back from the auth service, not assumed from the sign-in call having
    // returned.
    co_return auth().currentFirebaseUser().has_value();
}

QCoro::Task<void> RestoreCredentialsService::ensureRestoreCredentialSynced(QString uid, QString displayName, QString email)
{
    auto supporting = isSupported();
    if (!co_await supporting)
        co_return;
    // Both keys must agree. If the flag was set for "u1" and "u2" signs in, the uids differ, so
    // registration runs again and the mark moves to "u2".
    if (preferences().getBool(kSyncedKey).value_or(false) && preferences().getString(kSyncedUidKey) == uid)
        co_return;
    auto registering = attempt(register_(uid, displayName, email));
    const Attempt<void> registered = co_await registering;
    if (!registered.failure)
        co_return;
    try {
        // Rethrown only to sort the failure by type: a channel error carries a code, the others
        // just a text to log.
        std::rethrow_exception(registered.failure);
    } catch (const RestoreChannelError &channelError) {
        // An existing credential counts as done. Without the mark, each later call for this
        // account would go through the registration again.
        if (channelError.code == QLatin1String("already_exists"))
            markSynced(uid);
        else
            qDebug().noquote() << QStringLiteral("Restore credential sync skipped: ") + channelError.message;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Restore credential sync skipped: ") + failureText(registered.failure);
    }
}

QCoro::Task<void> RestoreCredentialsService::register_(QString uid, QString displayName, QString email)
{
    auto originAsking = apkKeyHashOrigin();
    const std::optional<QString> origin = co_await originAsking;
    // Returns without a mark and without an error, as does the empty response below, so a later
    // call tries again.
    if (!origin)
        co_return;
    auto beginning = m_backend.beginRegistration(displayName, email, *origin);
    const RestoreCredentialChallenge challenge = co_await beginning;
    auto creating = invokeRestoreChannel(m_channel, QStringLiteral("createRestoreCredential"), requestJson(challenge.optionsJson));
    const QVariant response = co_await creating;
    if (response.toString().isEmpty())
        co_return;
    auto completing = m_backend.completeRegistration(challenge.challengeId, *origin, response.toString());
    co_await completing;
    // Set only after the server has accepted the response; a failure in an earlier step leaves the
    // old keys as they were.
    markSynced(uid);
}

QCoro::Task<void> RestoreCredentialsService::clearRestoreCredential()
{
    if (m_enabled) {
        auto supporting = isSupported();
        if (co_await supporting) {
            auto clearing = attempt(invokeRestoreChannel(m_channel, QStringLiteral("clearRestoreCredential")));
            const Attempt<QVariant> cleared = co_await clearing;
            if (cleared.failure)
                qDebug().noquote() << QStringLiteral("Restore credential clear skipped: ") + failureText(cleared.failure);
        }
    }
    // The keys go even when the service is switched off or the platform call failed. Otherwise the
    // next ensureRestoreCredentialSynced() for the same account would trust the old mark and skip
    // registration.
    preferences().remove(kSyncedKey);
    preferences().remove(kSyncedUidKey);
}

void RestoreCredentialsService::markSynced(const QString &uid)
{
    // One account is remembered at a time: a new uid replaces the previous one.
    preferences().setBool(kSyncedKey, true);
    preferences().setString(kSyncedUidKey, uid);
}

} // namespace quorvalin
