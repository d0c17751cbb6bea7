/*
 * Turns passwords into self-describing libsodium hash strings and checks passwords against them;
 * the limits given at construction set the cost of new hashes only.
 */
#include "platform/cloud/auth/password_hasher.h"

#include "platform/cloud/auth/auth_exception.h"

#include <QByteArray>
#include <QDebug>

#include <sodium.h>

namespace quorvalin {

PasswordHasher::Limits PasswordHasher::interactiveLimits()
{
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordHasher::Limits PasswordHasher::minimumLimits()
{
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

PasswordHasher::PasswordHasher(Limits limits) : m_limits(limits)
{
    // sodium_init() returns 1 when the library is already running, so constructing further hashers
    // is fine; only a negative result ends the process.
    if (sodium_init() < 0)
        qFatal("libsodium could not start");
}

QString PasswordHasher::hash(const QString &password) const
{
    QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int status = crypto_pwhash_str_alg(out, utf8.constData(), size_t(utf8.size()), m_limits.opsLimit,
                                             m_limits.memLimit, crypto_pwhash_ALG_ARGON2ID13);
    // Wiped before the status is examined, so the failing path leaves no UTF-8 copy either.
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    if (status != 0) {
        qDebug() << "Password hashing ran out of memory";
        throw AuthException(AuthException::kNetworkRequestFailed);
    }
    return QString::fromLatin1(out);
}

bool PasswordHasher::verify(const QString &storedHash, const QString &password) const
{
    QByteArray utf8 = password.toUtf8();
    const QByteArray stored = storedHash.toLatin1();
    // Cost and salt are read from the stored text, so hashes made under other limits still verify.
    // A malformed hash gives false, just like a wrong password.
    const bool ok = crypto_pwhash_str_verify(stored.constData(), utf8.constData(), size_t(utf8.size())) == 0;
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    return ok;
}

} // namespace quorvalin
