/*
 * Holds the client side of a sign-in: a token and user in memory, a copy of the token in secure
 * storage for the default instance, and a registry of instances by app name that share one
 * backend. Signing in asks the backend first, then adoptSession() stores the token and setUser()
 * tells listeners; signOut() clears the local state first. Other calls can run while a coroutine
 * waits, so restoreSession() and reload(), for example, look at the state again before they change
 * it.
 */
#include "platform/cloud/auth/cloud_auth.h"

#include "platform/cloud/auth/auth_account_store.h"
#include "platform/cloud/auth/auth_backend.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/auth/embedded_auth_backend.h"
#include "platform/errors/attempt.h"
#include "platform/mail/outbox_mail_transport.h"
#include "platform/secure_storage/secure_storage.h"

#include <QDebug>
#include <QDir>
#include <QStandardPaths>

#include <map>

namespace quorvalin {

namespace {

struct Registry {
    std::optional<CloudAuthOptions> options;
    std::map<QString, std::unique_ptr<CloudAuth>> instances;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

} // namespace

void CloudAuth::configure(CloudAuthOptions options)
{
    // Existing instances are destroyed, so references taken earlier become invalid.
    resetInstances();
    registry().options = std::move(options);
}

CloudAuth &CloudAuth::instance()
{
    return instanceFor(QString::fromLatin1(kDefaultAppName));
}

CloudAuth &CloudAuth::instanceFor(const QString &appName)
{
    Registry &reg = registry();
    if (const auto it = reg.instances.find(appName); it != reg.instances.end())
        return *it->second;
    if (!reg.options)
        reg.options = CloudAuthOptions{};
    CloudAuthOptions &options = *reg.options;
    // Runs once per configuration: the backend is written back into the options, so later app
    // names reuse it and its store.
    if (!options.backend) {
        if (!options.mailTransport)
            options.mailTransport = std::make_shared<OutboxMailTransport>();
        auto store = std::make_shared<AuthAccountStore>(
            options.databasePath.isEmpty() ? defaultDatabasePath() : options.databasePath, options.hashLimits);
        options.backend = std::make_shared<EmbeddedAuthBackend>(std::move(store), options.mailTransport, options.mailSender);
    }
    // Only the default instance keeps its sign-in beyond the process.
    std::shared_ptr<SecureStorage> storage;
    if (appName == QLatin1String(kDefaultAppName))
        storage = options.secureStorage ? options.secureStorage : SecureStorage::instance();
    auto created = std::make_unique<CloudAuth>(appName, options.backend, storage);
    // Taken before the move, which leaves created empty. The object keeps its place on the heap,
    // so the reference holds until resetInstances().
    CloudAuth &result = *created;
    reg.instances.emplace(appName, std::move(created));
    return result;
}

bool CloudAuth::hasInstance(const QString &appName)
{
    return registry().instances.contains(appName);
}

void CloudAuth::resetInstances()
{
    Registry &reg = registry();
    reg.instances.clear();
    reg.options.reset();
}

QString CloudAuth::defaultDatabasePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("cloud.sqlite"));
}

QStringList CloudAuth::secureStorageKeys()
{
    return {QString::fromLatin1(kSessionTokenKey)};
}

CloudAuth::CloudAuth(QString appName, std::shared_ptr<AuthBackend> backend, std::shared_ptr<SecureStorage> storage,
                     QObject *parent)
    : QObject(parent), m_appName(std::move(appName)), m_backend(std::move(backend)), m_storage(std::move(storage))
{
}

CloudAuth::~CloudAuth() = default;

bool CloudAuth::persistsSession() const
{
    return m_storage != nullptr;
}

std::optional<QString> CloudAuth::currentUid() const
{
    if (!m_user)
        return std::nullopt;
    return m_user->uid;
}

QString CloudAuth::normalizeEmail(const QString &email)
{
    return AuthInputChecks::normalizeEmail(email);
}

QString CloudAuth::requireSessionToken() const
{
    if (m_sessionToken.isEmpty())
        throw AuthException(AuthException::kNoCurrentUser);
    return m_sessionToken;
}

void CloudAuth::setUser(std::optional<AuthUser> user)
{
    // Equal snapshots stop here, so a reload that brings nothing new stays silent.
    if (user == m_user)
        return;
    const QString previousUid = m_uid.value();
    // m_user is replaced before m_uid, because setting m_uid can run observers at once and they
    // must find the new user.
    m_user = std::move(user);
    const QString uid = m_user ? m_user->uid : QString();
    m_uid.setValue(uid);
    // The property announces a new uid itself; other changes (the verified flag) need a word.
    if (uid == previousUid)
        Q_EMIT currentUserChanged();
}

void CloudAuth::clearLocalSession()
{
    // The token goes first, so whoever reacts to the user change finds no session left.
    m_sessionToken.clear();
    m_sessionPersisted = false;
    setUser(std::nullopt);
}

// A failed call is only logged, because the callers give the token up either way. Exceptions other
// than AuthException still pass through.
QCoro::Task<void> CloudAuth::endSessionQuietly(QString sessionToken)
{
    try {
        auto ending = m_backend->endSession(sessionToken);
        co_await std::move(ending);
    } catch (const AuthException &) {
        qDebug() << "The session could not be ended by the backend; it is forgotten here";
    }
}

// Writes the token to storage before it changes anything in memory, so a storage exception leaves
// the previous session in place and reaches the caller as "keychain-error".
QCoro::Task<void> CloudAuth::adoptSession(AuthSignIn signIn)
{
    bool persisted = false;
    if (m_storage) {
        bool keychainFailed = false;
        const QString key = QString::fromLatin1(kSessionTokenKey);
        try {
            auto writing = m_storage->write(key, signIn.sessionToken);
            const SecureStorageWrite written = co_await std::move(writing);
            persisted = written == SecureStorageWrite::Persisted;
        } catch (const SecureStorageException &error) {
            qDebug() << "Sign-in could not be kept in secure storage:" << error.reason();
            keychainFailed = true;
        }
        if (keychainFailed)
            throw AuthException(AuthException::kKeychainError);
        if (!persisted)
            qDebug() << "No keyring answers: the sign-in lasts for this process only";
    }
    // Read after the storage wait, so it is the token held at the moment of the swap.
    const QString previous = m_sessionToken;
    m_sessionToken = signIn.sessionToken;
    m_sessionPersisted = persisted;
    setUser(signIn.user);
    if (!previous.isEmpty()) {
        // Nobody holds the old token any more.
        auto ending = endSessionQuietly(previous);
        co_await std::move(ending);
    }
}

QCoro::Task<void> CloudAuth::forgetStoredToken()
{
    if (!m_storage)
        co_return;
    const QString key = QString::fromLatin1(kSessionTokenKey);
    try {
        auto removing = m_storage->remove(key);
        co_await std::move(removing);
    } catch (const SecureStorageException &error) {
        qDebug() << "The stored sign-in could not be removed from secure storage:" << error.reason();
    }
}

QCoro::Task<void> CloudAuth::restoreSession()
{
    if (m_user || !m_storage)
        co_return;
    std::optional<QString> token;
    const QString key = QString::fromLatin1(kSessionTokenKey);
    try {
        auto reading = m_storage->read(key);
        token = co_await std::move(reading);
    } catch (const SecureStorageException &error) {
        qDebug() << "The stored sign-in could not be read from secure storage:" << error.reason();
        co_return;
    }
    // The user is tested again because a sign-in may have finished during the read.
    if (!token || token->isEmpty() || m_user)
        co_return;
    // A backend that cannot answer throws here, past the clean-up below, so the stored token
    // survives for a later attempt.
    auto lookup = m_backend->session(*token);
    const std::optional<AuthSessionRecord> record = co_await std::move(lookup);
    if (m_user)
        co_return; // a sign-in finished meanwhile; it wins
    if (!record) {
        // Letting go of the token tells the backend it need not remember why the session ended.
        auto ending = endSessionQuietly(*token);
        co_await std::move(ending);
        auto forgetting = forgetStoredToken();
        co_await std::move(forgetting);
        co_return;
    }
    m_sessionToken = *token;
    m_sessionPersisted = true;
    setUser(record->user);
}

QCoro::Task<AuthUser> CloudAuth::createUserWithEmailAndPassword(QString email, QString password)
{
    auto creating = m_backend->createAccount(email, password);
    const AuthSignIn signIn = co_await std::move(creating);
    // attempt() turns the failure into a value, because C++ does not allow co_await inside a catch
    // block and the clean-up below has to wait for the backend.
    auto adopting = attempt(adoptSession(signIn));
    const Attempt<void> adopted = co_await adopting;
    if (adopted.failure) {
        // The caller retries after a keychain failure: it must find the address free again.
        auto deleting = attempt(m_backend->deleteAccount(signIn.sessionToken));
        // The new token is enough for the deletion, since creating the account counts as a recent
        // login.
        const Attempt<void> deleted = co_await deleting;
        if (deleted.failure) {
            // A retry then meets the address in use; at least the unheld session ends.
            auto ending = endSessionQuietly(signIn.sessionToken);
            co_await std::move(ending);
        }
        // The caller gets the failure of the adoption, whatever became of the clean-up.
        std::rethrow_exception(adopted.failure);
    }
    const AuthUser user = signIn.user;
    co_return user;
}

QCoro::Task<AuthUser> CloudAuth::signInWithEmailAndPassword(QString email, QString password)
{
    auto signingIn = m_backend->signIn(email, password);
    const AuthSignIn signIn = co_await std::move(signingIn);
    // The failure is again held as a value so that the clean-up can wait. The account existed
    // before, so only its new session is ended.
    auto adopting = attempt(adoptSession(signIn));
    const Attempt<void> adopted = co_await adopting;
    if (adopted.failure) {
        // Nobody holds the new token: its session must not stay open.
        auto ending = endSessionQuietly(signIn.sessionToken);
        co_await std::move(ending);
        std::rethrow_exception(adopted.failure);
    }
    const AuthUser user = signIn.user;
    co_return user;
}

QCoro::Task<AuthUser> CloudAuth::signInWithCustomToken(QString)
{
    throw AuthException(AuthException::kNotImplemented);
    // Never reached, but it makes the function a coroutine, so the exception arrives when the task
    // is awaited and not at the call.
    co_return AuthUser{};
}

QCoro::Task<void> CloudAuth::signOut()
{
    // Both are copied before clearLocalSession() empties the members. Clearing comes before the
    // first wait, so the user is signed out here even when the backend does not answer.
    const QString token = m_sessionToken;
    const bool hadUser = m_user.has_value();
    clearLocalSession();
    if (!token.isEmpty()) {
        auto ending = endSessionQuietly(token);
        co_await std::move(ending);
    }
    if (hadUser) {
        auto forgetting = forgetStoredToken();
        co_await std::move(forgetting);
    }
}

QCoro::Task<void> CloudAuth::reload()
{
    const QString token = requireSessionToken();
    auto reloading = attempt(m_backend->reload(token));
    const Attempt<AuthUser> reloaded = co_await reloading;
    // An answer for a token no longer held must not touch the newer state, so even a failure is
    // dropped here.
    if (m_sessionToken != token)
        co_return; // signed out or in again meanwhile
    if (reloaded.value) {
        setUser(*reloaded.value);
        co_return;
    }
    const QString code = codeOf<AuthException>(reloaded.failure).value_or(QString());
    // These three codes mean that the session is over. After "network-request-failed", or another
    // exception type, whose code becomes empty, the user stays signed in; the failure is thrown on
    // in both cases.
    const bool sessionOver = code == QLatin1String(AuthException::kUserNotFound)
        || code == QLatin1String(AuthException::kUserDisabled) || code == QLatin1String(AuthException::kNoCurrentUser);
    if (sessionOver) {
        auto signingOut = signOut();
        co_await std::move(signingOut);
    }
    std::rethrow_exception(reloaded.failure);
}

QCoro::Task<void> CloudAuth::reauthenticateWithPassword(QString email, QString password)
{
    const QString token = requireSessionToken();
    auto checking = m_backend->reauthenticate(token, email, password);
    const AuthSessionRecord record = co_await std::move(checking);
    // Skipped after a sign-out or new sign-in during the wait, so that a late answer cannot bring
    // the previous user back.
    if (m_sessionToken == token)
        setUser(record.user);
}

QCoro::Task<void> CloudAuth::updatePassword(QString newPassword)
{
    const QString token = requireSessionToken();
    // Nothing changes locally: the backend ends the account's other sessions, and this token stays
    // valid.
    auto updating = m_backend->updatePassword(token, newPassword);
    co_await std::move(updating);
}

QCoro::Task<void> CloudAuth::deleteAccount()
{
    const QString token = requireSessionToken();
    auto deleting = m_backend->deleteAccount(token);
    co_await std::move(deleting);
    if (m_sessionToken == token) {
        // signOut() still sends endSession() for the deleted session, which is harmless because an
        // unknown token is no failure there, and it removes the stored copy.
        auto signingOut = signOut();
        co_await std::move(signingOut);
    }
}

} // namespace quorvalin
