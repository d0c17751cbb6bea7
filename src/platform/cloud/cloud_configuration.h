#pragma once

#include "platform/mail/smtp_settings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvalin {

// The configuration that the installation provides for the cloud layer: the environment variable
// QUORVALIN_CLOUD when set, else the file cloud.json in the user's config directory, else the
// default (embedded, cloud.sqlite in the user's data directory).
//
// cloud.json: {"mode": "embedded", "databasePath": "/path/cloud.sqlite"}, {"mode": "server", ...}
// or {"mode": "off"}; "databasePath" is optional. QUORVALIN_CLOUD: "off", "embedded",
// "embedded:/path/cloud.sqlite" or the same JSON text as the file. A database path or mail text
// with a NUL character switches the cloud off.
//
// A networked server: {"mode": "server", "addresses": ["https://cloud.example.com:8443", ...],
// "caFile": "/path/ca.pem", "pin": "sha256/<Base64 of the SHA-256 of the server's public key>"}.
// At least one https address; "caFile" and "pin" are optional (without them the system's
// certificate authorities decide). This build has no networked backend: a server configuration
// is read and checked, and every request then answers "not-implemented".
//
// Sign-in mail (verification and password-reset links) goes to the outbox folder unless the
// optional "mail" object names an SMTP server:
//   "mail": {"host": "smtp.example.com", "port": 587, "security": "starttls" | "tls" | "none",
//            "username": "...", "password": "<sealed>", "sender": "Quorvalin <q@example.com>",
//            "caFile": "/path/ca.pem", "timeoutSeconds": 60}
// Only "host" is required. The password is never kept in the clear: "password" holds it sealed
// with the installation's secret key, as `quorvalin --seal-secret` prints it. A "mail" object
// that is not understood switches the cloud off, like any other broken configuration.
struct CloudConfiguration {
    enum class Mode { Embedded, Server, Off };

    // Where a networked server answers, and how its certificate is checked.
    struct Server {
        QStringList addresses;
        QString caFile;    // empty: the system's certificate authorities
        QByteArray pinSha256; // empty: no pin; else the 32 bytes of the public key's SHA-256
    };

    Mode mode = Mode::Embedded;
    QString databasePath;
    Server server; // Server mode only
    // The key of the secrets in the database's documents; empty: CloudSecretKey::defaultPath().
    QString secretKeyPath;
    // The SMTP server of the sign-in mail; nothing: the outbox. Its password is still sealed.
    std::optional<SmtpSettings> smtp;
    QByteArray sealedSmtpPassword;
    QString mailSender;  // empty: the default sender
    QString source;      // where it came from, for the debug log
    QString offReason;   // why the mode is Off, when it is

    static CloudConfiguration load();
    static CloudConfiguration fromJson(const QByteArray &json, const QString &source);
    static CloudConfiguration fromEnvironmentValue(const QString &value);
    static QString configFilePath();
    static QString defaultDatabasePath();
    static constexpr const char *kEnvironmentVariable = "QUORVALIN_CLOUD";
};

} // namespace quorvalin
