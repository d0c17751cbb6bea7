#pragma once

#include <QByteArray>
#include <QString>

namespace quorvalin {

// The configuration that the installation provides for the cloud layer: the environment variable
// QUORVALIN_CLOUD when set, else the file cloud.json in the user's config directory, else the
// default (embedded, cloud.sqlite in the user's data directory).
//
// cloud.json: {"mode": "embedded", "databasePath": "/path/cloud.sqlite"} or {"mode": "off"};
// "databasePath" is optional. QUORVALIN_CLOUD: "off", "embedded", "embedded:/path/cloud.sqlite"
// or the same JSON text as the file. A database path with a NUL character switches the cloud off.
struct CloudConfiguration {
    enum class Mode { Embedded, Off };

    Mode mode = Mode::Embedded;
    QString databasePath;
    // The key of the secrets in the database's documents; empty: CloudSecretKey::defaultPath().
    QString secretKeyPath;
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
