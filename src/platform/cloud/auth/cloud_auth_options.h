#pragma once

#include "platform/cloud/auth/password_hasher.h"

#include <QString>

#include <memory>

namespace quorvalin {

class AuthBackend;
class MailTransport;
class SecureStorage;

// How the authentication service is set up. Empty parts take their defaults.
struct CloudAuthOptions {
    // The cloud database file; empty: "cloud.sqlite" in the application's data location.
    QString databasePath;
    PasswordHasher::Limits hashLimits = PasswordHasher::interactiveLimits();
    // Where the default instance keeps its session token; empty: SecureStorage::instance().
    std::shared_ptr<SecureStorage> secureStorage;
    // How e-mail action links go out; empty: the outbox of the data location.
    std::shared_ptr<MailTransport> mailTransport;
    QString mailSender = QStringLiteral("Quorvalin <no-reply@quorvalin.localhost>");
    // Who decides sign-ins; empty: an EmbeddedAuthBackend on databasePath with hashLimits,
    // mailTransport and mailSender (which a given backend leaves unused). Initialised, so that
    // brace initialisers of the parts above need not name it.
    std::shared_ptr<AuthBackend> backend = nullptr;
};

} // namespace quorvalin
