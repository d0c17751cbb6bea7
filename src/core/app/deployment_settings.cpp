/*
 * Supplies the deployment's settings, read on first use and then kept for later callers.
 * instance() calls load(), which picks a single source and passes its text to fromJson(); there
 * each key is checked on its own. Failures end in defaults, not in an error to the caller.
 */
#include "core/app/deployment_settings.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include <optional>

namespace quorvalin {

namespace {

// The empty optional means not read yet, which differs from settings that were read and came out
// as the defaults.
std::optional<DeploymentSettings> &sharedSettings()
{
    static std::optional<DeploymentSettings> settings;
    return settings;
}

} // namespace

const DeploymentSettings &DeploymentSettings::instance()
{
    std::optional<DeploymentSettings> &settings = sharedSettings();
    if (!settings)
        settings = load();
    return *settings;
}

// Copies the given settings, so the caller's object may go away. Passing null destroys the stored
// ones, and references from instance() must not be used after that.
void DeploymentSettings::setInstanceForTests(const DeploymentSettings *settings)
{
    if (settings)
        sharedSettings() = *settings;
    else
        sharedSettings().reset();
}

QString DeploymentSettings::configFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(QStringLiteral("settings.json"));
}

DeploymentSettings DeploymentSettings::load()
{
    // The sources are not merged: with the variable set, the file is not opened, even if the text
    // turns out to be invalid.
    const QByteArray environment = qgetenv(kEnvironmentVariable);
    if (!environment.isEmpty())
        return fromJson(environment, QString::fromLatin1(kEnvironmentVariable));
    QFile file(configFilePath());
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << "Deployment settings in" << file.fileName() << "cannot be read; using the defaults";
        return {};
    }
    return fromJson(file.readAll(), file.fileName());
}

DeploymentSettings DeploymentSettings::fromJson(const QByteArray &json, const QString &source)
{
    DeploymentSettings settings;
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so takes the branch below.
    const nlohmann::json object = nlohmann::json::parse(json.constData(), json.constData() + json.size(), nullptr, false);
    if (!object.is_object()) {
        qDebug().noquote() << "Deployment settings in" << source << "are not a JSON object; using the defaults";
        return settings;
    }
    const auto text = [&](const char *key) -> std::optional<QString> {
        const auto found = object.find(key);
        if (found == object.end() || !found->is_string())
            return std::nullopt;
        return QString::fromStdString(found->get<std::string>());
    };
    settings.rootUserEmail = text("rootUserEmail").value_or(QString());
    settings.publicIpEchoUrl = text("publicIpEchoUrl").value_or(QString());
    settings.supportContactEmail = text("supportContactEmail").value_or(QString());
    // A number under supportPageUrl leaves its default in place, but a string is taken as it is,
    // even an empty one.
    const auto keep = [&](const char *key, QString &value) { value = text(key).value_or(value); };
    keep("reachabilityHost", settings.reachabilityHost);
    keep("supportPageUrl", settings.supportPageUrl);
    keep("privacyPolicyUrl", settings.privacyPolicyUrl);
    keep("termsOfUseUrl", settings.termsOfUseUrl);
    keep("tcmbExchangeRatesBaseUrl", settings.tcmbExchangeRatesBaseUrl);
    keep("frankfurterExchangeRatesBaseUrl", settings.frankfurterExchangeRatesBaseUrl);
    return settings;
}

} // namespace quorvalin
