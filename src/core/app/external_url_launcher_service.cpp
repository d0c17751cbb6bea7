/*
 * Checks an address, then hands it to the shared opener. The three page methods first join a base
 * from the deployment settings with a fixed path and then pass the same checks. The settings are
 * read at each call, so a changed base counts from the next one. A refused address and a standard
 * exception from the opener both come back as false.
 */
#include "core/app/external_url_launcher_service.h"

#include "core/app/deployment_settings.h"
#include "platform/urls/desktop_url_opener.h"

#include <QDebug>

#include <exception>
#include <utility>

namespace quorvalin {

ExternalUrlLauncherService &ExternalUrlLauncherService::instance()
{
    static ExternalUrlLauncherService service(std::make_shared<DesktopUrlOpener>());
    return service;
}

ExternalUrlLauncherService::ExternalUrlLauncherService(std::shared_ptr<UrlOpener> opener) : m_opener(std::move(opener)) {}

QString ExternalUrlLauncherService::pageAddress(const QString &baseAddress, const QString &path)
{
    QString base = baseAddress.trimmed();
    // Each path constant starts with a slash, so every trailing one goes from the base:
    // "host/app//" becomes "host/app". An empty base leaves the path alone, which open() then
    // refuses because it has no host.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + path;
}

bool ExternalUrlLauncherService::open(const QString &address, UrlLaunchMode mode) const
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    // Only web pages: a settings value must not start another kind of handler (file, tel, ...).
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    try {
        if (!m_opener->canOpen(url))
            return false;
        return m_opener->open(url, mode);
    } catch (const std::exception &error) {
        // The caller only needs to know that nothing opened.
        qDebug().noquote() << QStringLiteral("Opening a web page failed: ") + QString::fromUtf8(error.what());
        return false;
    }
}

bool ExternalUrlLauncherService::openSupport() const
{
    return open(pageAddress(DeploymentSettings::instance().supportPageUrl, kSupportPath));
}

bool ExternalUrlLauncherService::openPrivacyPolicy() const
{
    return open(pageAddress(DeploymentSettings::instance().privacyPolicyUrl, kPrivacyPolicyPath));
}

bool ExternalUrlLauncherService::openTermsOfUse() const
{
    return open(pageAddress(DeploymentSettings::instance().termsOfUseUrl, kTermsOfUsePath));
}

} // namespace quorvalin
