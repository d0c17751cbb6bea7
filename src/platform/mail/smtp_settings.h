#pragma once

#include <QString>

#include <chrono>

namespace quorvalin {

// How to reach an SMTP server. The password is a secret: never log or show it.
struct SmtpSettings {
    enum class Security {
        // Plain connection: only for a server that needs no sign-in (a local relay).
        None,
        // Plain connection upgraded with STARTTLS; a server that cannot upgrade is refused.
        StartTls,
        // TLS from the first byte (usually port 465).
        ImplicitTls,
    };

    QString host;
    int port = 587;
    Security security = Security::StartTls;
    QString username;
    QString password;
    // A file of trusted CA certificates in PEM; empty means the system's store.
    QString caFile;
    // The whole send, connection included, must end within this time.
    std::chrono::milliseconds timeout{60000};

    bool hasCredentials() const { return !username.isEmpty() || !password.isEmpty(); }
};

} // namespace quorvalin
