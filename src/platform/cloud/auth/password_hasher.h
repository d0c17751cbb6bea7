#pragma once

#include <QString>

#include <cstddef>

namespace quorvalin {

// Argon2id password hashes (libsodium's crypto_pwhash_str). Slow by design: call it on a worker,
// never on the UI thread. The cost is a setting so that tests can use the minimum.
class PasswordHasher {
public:
    struct Limits {
        unsigned long long opsLimit;
        std::size_t memLimit;
    };
    static Limits interactiveLimits();
    static Limits minimumLimits();

    explicit PasswordHasher(Limits limits = interactiveLimits());

    // The self-describing hash text (algorithm, cost, salt and digest).
    QString hash(const QString &password) const;
    bool verify(const QString &storedHash, const QString &password) const;

private:
    Limits m_limits;
};

} // namespace quorvalin
