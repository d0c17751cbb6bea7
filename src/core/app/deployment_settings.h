#pragma once

#include <QByteArray>
#include <QString>

namespace quorvalin {

// Settings that belong to the deployment, never built into the program: the environment
// variable QUORVALIN_SETTINGS (a JSON text) when set, else settings.json in the user's config
// directory, else the defaults. A key that is missing or not understood keeps its default alone;
// a text that is not a JSON object keeps every default, with one debug line.
//
// settings.json: {"rootUserEmail": "admin@example.com", "publicIpEchoUrl": "https://ip.example.com"}
struct DeploymentSettings {
    // The address of the company's root administrator; empty: nobody is root by address.
    QString rootUserEmail;
    // An endpoint that answers a GET with the caller's public address as plain text; empty:
    // session records carry no address.
    QString publicIpEchoUrl;

    static const DeploymentSettings &instance();
    // Puts other settings in place (tests); nothing: read them again on next use.
    static void setInstanceForTests(const DeploymentSettings *settings);

    static DeploymentSettings fromJson(const QByteArray &json, const QString &source);
    static DeploymentSettings load();
    static QString configFilePath();
    static constexpr const char *kEnvironmentVariable = "QUORVALIN_SETTINGS";
};

} // namespace quorvalin
