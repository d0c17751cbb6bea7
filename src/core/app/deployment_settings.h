#pragma once

#include <QByteArray>
#include <QString>

namespace quorvalin {

// Settings that belong to the deployment, never built into the program: the environment
// variable QUORVALIN_SETTINGS (a JSON text) when set, else settings.json in the user's config
// directory, else the defaults. A key that is missing or not understood keeps its default alone;
// a text that is not a JSON object keeps every default, with one debug line.
//
// settings.json: {"rootUserEmail": "admin@example.com", "reachabilityHost": "example.com", ...}
//
// Addresses are bases: the code appends its own paths ("/kurlar/today.xml", "/v1/latest",
// "/quorvalin/support.html", ...).
struct DeploymentSettings {
    // The address of the company's root administrator; empty: nobody is root by address.
    QString rootUserEmail;
    // An endpoint that answers a GET with the caller's public address as plain text; empty:
    // session records carry no address.
    QString publicIpEchoUrl;
    // A well-known public host name whose lookup tells that the internet is reachable.
    QString reachabilityHost = QStringLiteral("www.google.com");
    // The maker's web host for the support page and each legal text (the pages' paths are added).
    QString supportPageUrl = QStringLiteral("https://velmoradev.com");
    QString privacyPolicyUrl = QStringLiteral("https://velmoradev.com");
    QString termsOfUseUrl = QStringLiteral("https://velmoradev.com");
    // The contact address the about page shows and copies; empty: the field stays empty.
    QString supportContactEmail;
    // The central bank's public web host (daily rates document) and the public JSON rate service.
    QString tcmbExchangeRatesBaseUrl = QStringLiteral("https://www.tcmb.gov.tr");
    QString frankfurterExchangeRatesBaseUrl = QStringLiteral("https://api.frankfurter.dev");

    static const DeploymentSettings &instance();
    // Puts other settings in place (tests); nothing: read them again on next use.
    static void setInstanceForTests(const DeploymentSettings *settings);

    static DeploymentSettings fromJson(const QByteArray &json, const QString &source);
    static DeploymentSettings load();
    static QString configFilePath();
    static constexpr const char *kEnvironmentVariable = "QUORVALIN_SETTINGS";
};

} // namespace quorvalin
