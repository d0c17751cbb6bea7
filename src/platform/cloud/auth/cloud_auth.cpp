#include "platform/cloud/auth/cloud_auth.h"

#include "platform/clock/clock.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/auth/auth_secrets.h"
#include "platform/errors/attempt.h"
#include "platform/mail/outbox_mail_transport.h"
#include "platform/secure_storage/secure_storage.h"

#include <QDebug>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

#include <map>

namespace quorvalin {

namespace {

struct Registry {
    std::optional<CloudAuthOptions> options;
    std::shared_ptr<AuthAccountStore> store;
    std::map<QString, std::unique_ptr<CloudAuth>> instances;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

qint64 now()
{
    return Clock::instance().nowMicrosecondsSinceEpoch();
}

} // namespace

void CloudAuth::configure(CloudAuthOptions options)
{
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
    if (!reg.store)
        reg.store = std::make_shared<AuthAccountStore>(
            options.databasePath.isEmpty() ? defaultDatabasePath() : options.databasePath, options.hashLimits);
    if (!options.mailTransport)
        options.mailTransport = std::make_shared<OutboxMailTransport>();
    // Only the default instance keeps its sign-in beyond the process.
    std::shared_ptr<SecureStorage> storage;
    if (appName == QLatin1String(kDefaultAppName))
        storage = options.secureStorage ? options.secureStorage : SecureStorage::instance();
    auto created = std::make_unique<CloudAuth>(appName, reg.store, storage, options.mailTransport, options.mailSender);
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
    reg.store.reset();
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

CloudAuth::CloudAuth(QString appName, std::shared_ptr<AuthAccountStore> store, std::shared_ptr<SecureStorage> storage,
                     std::shared_ptr<MailTransport> mail, QString mailSender, QObject *parent)
    : QObject(parent), m_appName(std::move(appName)), m_store(std::move(store)), m_storage(std::move(storage)),
      m_mail(std::move(mail)), m_mailSender(std::move(mailSender))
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
    return email.trimmed().toLower();
}

QString CloudAuth::checkedEmail(const QString &email)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[^\s@"<>(),;:\\\[\]]+@[^\s@"<>(),;:\\\[\]]+\.[^\s@"<>(),;:\\\[\]]+$)"));
    const QString normalised = normalizeEmail(email);
    if (normalised.size() > 254 || !pattern.match(normalised).hasMatch())
        throw AuthException(AuthException::kInvalidEmail);
    for (const QChar c : normalised)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            throw AuthException(AuthException::kInvalidEmail);
    return normalised;
}

void CloudAuth::checkPasswordStrength(const QString &password)
{
    if (password.toUcs4().size() < kMinimumPasswordLength)
        throw AuthException(AuthException::kWeakPassword);
}

CloudAuth::Session CloudAuth::newSession()
{
    Session session;
    session.token = AuthSecrets::newToken();
    session.digest = AuthSecrets::tokenDigest(session.token);
    return session;
}

const AuthUser &CloudAuth::requireUser() const
{
    if (!m_user)
        throw AuthException(AuthException::kNoCurrentUser);
    return *m_user;
}

void CloudAuth::requireRecentLogin() const
{
    if (now() - m_authTime > kRecentLoginMicros)
        throw AuthException(AuthException::kRequiresRecentLogin);
}

void CloudAuth::setUser(std::optional<AuthUser> user)
{
    if (user == m_user)
        return;
    const QString previousUid = m_uid.value();
    m_user = std::move(user);
    const QString uid = m_user ? m_user->uid : QString();
    m_uid.setValue(uid);
    // The property announces a new uid itself; other changes (the verified flag) need a word.
    if (uid == previousUid)
        Q_EMIT currentUserChanged();
}

void CloudAuth::clearLocalSession()
{
    m_session = {};
    m_authTime = 0;
    m_sessionPersisted = false;
    setUser(std::nullopt);
}

QCoro::Task<void> CloudAuth::adoptSession(AuthUser user, Session session, qint64 authTime)
{
    bool persisted = false;
    if (m_storage) {
        bool keychainFailed = false;
        const QString key = QString::fromLatin1(kSessionTokenKey);
        try {
            auto writing = m_storage->write(key, session.token);
            const SecureStorageWrite written = co_await std::move(writing);
            persisted = written == SecureStorageWrite::Persisted;
        } catch (const SecureStorageException &error) {
            qDebug() << "Sign-in could not be kept in secure storage:" << error.reason();
            keychainFailed = true;
        }
        if (keychainFailed) {
            try {
                auto ending = m_store->endSession(session.digest);
                co_await std::move(ending);
            } catch (const AuthException &) {
                // The keychain failure is what the caller must hear; an unended session row
                // only lingers, since nobody holds its token.
            }
            throw AuthException(AuthException::kKeychainError);
        }
        if (!persisted)
            qDebug() << "No keyring answers: the sign-in lasts for this process only";
    }
    const Session previous = m_session;
    m_session = std::move(session);
    m_authTime = authTime;
    m_sessionPersisted = persisted;
    setUser(std::move(user));
    if (!previous.digest.isEmpty()) {
        try {
            auto ending = m_store->endSession(previous.digest);
            co_await std::move(ending);
        } catch (const AuthException &) {
            // The old session only lingers in the file; nobody holds its token any more.
        }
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
    if (!token || token->isEmpty() || m_user)
        co_return;
    Session session{*token, AuthSecrets::tokenDigest(*token)};
    auto lookup = m_store->session(session.digest);
    const std::optional<AuthSessionRecord> record = co_await std::move(lookup);
    if (m_user)
        co_return; // a sign-in finished meanwhile; it wins
    if (!record || record->user.disabled) {
        auto forgetting = forgetStoredToken();
        co_await std::move(forgetting);
        co_return;
    }
    m_session = std::move(session);
    m_authTime = record->authTime;
    m_sessionPersisted = true;
    setUser(record->user);
}

QCoro::Task<AuthUser> CloudAuth::createUserWithEmailAndPassword(QString email, QString password)
{
    const QString normalised = checkedEmail(email);
    checkPasswordStrength(password);
    Session session = newSession();
    const qint64 time = now();
    auto creating = m_store->createAccount(normalised, password, session.digest, time);
    const AuthUser user = co_await std::move(creating);
    auto adopting = attempt(adoptSession(user, std::move(session), time));
    const Attempt<void> adopted = co_await adopting;
    if (adopted.failure) {
        // The caller retries after a keychain failure: it must find the address free again.
        if (codeOf<AuthException>(adopted.failure) == QLatin1String(AuthException::kKeychainError)) {
            try {
                auto deleting = m_store->deleteAccount(user.uid);
                co_await std::move(deleting);
            } catch (const AuthException &) {
                // The keychain failure is passed on below; a retry then meets the address in use.
            }
        }
        std::rethrow_exception(adopted.failure);
    }
    co_return user;
}

QCoro::Task<AuthUser> CloudAuth::signInWithEmailAndPassword(QString email, QString password)
{
    const QString normalised = checkedEmail(email);
    if (password.isEmpty())
        throw AuthException(AuthException::kInvalidCredential);
    Session session = newSession();
    const qint64 time = now();
    auto signingIn = m_store->signIn(normalised, password, session.digest, time);
    const AuthUser user = co_await std::move(signingIn);
    auto adopting = adoptSession(user, std::move(session), time);
    co_await std::move(adopting);
    co_return user;
}

QCoro::Task<AuthUser> CloudAuth::signInWithCustomToken(QString)
{
    throw AuthException(AuthException::kNotImplemented);
    co_return AuthUser{};
}

QCoro::Task<void> CloudAuth::signOut()
{
    const QByteArray digest = m_session.digest;
    const bool hadUser = m_user.has_value();
    clearLocalSession();
    if (!digest.isEmpty()) {
        try {
            auto ending = m_store->endSession(digest);
            co_await std::move(ending);
        } catch (const AuthException &) {
            qDebug() << "The session could not be ended in storage; it is forgotten locally";
        }
    }
    if (hadUser) {
        auto forgetting = forgetStoredToken();
        co_await std::move(forgetting);
    }
}

QCoro::Task<void> CloudAuth::reload()
{
    const AuthUser user = requireUser();
    const QByteArray digest = m_session.digest;
    auto lookup = m_store->session(digest);
    const std::optional<AuthSessionRecord> record = co_await std::move(lookup);
    if (m_session.digest != digest)
        co_return; // signed out or in again meanwhile
    if (record && !record->user.disabled) {
        setUser(record->user);
        co_return;
    }
    auto accountLookup = m_store->account(user.uid);
    const std::optional<AuthUser> account = co_await std::move(accountLookup);
    auto signingOut = signOut();
    co_await std::move(signingOut);
    if (!account)
        throw AuthException(AuthException::kUserNotFound);
    if (account->disabled)
        throw AuthException(AuthException::kUserDisabled);
    // The session was ended elsewhere (password changed or reset): nobody is signed in now.
    throw AuthException(AuthException::kNoCurrentUser);
}

QCoro::Task<void> CloudAuth::reauthenticateWithPassword(QString email, QString password)
{
    const AuthUser user = requireUser();
    const QString normalised = checkedEmail(email);
    if (password.isEmpty())
        throw AuthException(AuthException::kInvalidCredential);
    auto checking = m_store->reauthenticate(user.uid, normalised, password, m_session.digest, now());
    const AuthSessionRecord record = co_await std::move(checking);
    if (m_user && m_user->uid == record.user.uid) {
        m_authTime = record.authTime;
        setUser(record.user);
    }
}

QCoro::Task<void> CloudAuth::updatePassword(QString newPassword)
{
    const AuthUser user = requireUser();
    checkPasswordStrength(newPassword);
    requireRecentLogin();
    auto updating = m_store->updatePassword(user.uid, newPassword, m_session.digest);
    co_await std::move(updating);
}

QCoro::Task<void> CloudAuth::deleteAccount()
{
    const AuthUser user = requireUser();
    requireRecentLogin();
    auto deleting = m_store->deleteAccount(user.uid);
    co_await std::move(deleting);
    if (m_user && m_user->uid == user.uid) {
        auto signingOut = signOut();
        co_await std::move(signingOut);
    }
}

} // namespace quorvalin
