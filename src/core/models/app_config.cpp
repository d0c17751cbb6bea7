#include "core/models/app_config.h"

#include "core/utils/app_version_compare.h"
#include "platform/cloud/cloud_value.h"

#include <utility>

namespace quorvalin {

namespace {

AppConfig::VersionMap appConfigForAllPlatforms(const QString &version)
{
    AppConfig::VersionMap versions;
    const QString trimmed = version.trimmed();
    if (trimmed.isEmpty())
        return versions;
    for (const QString &platform : AppConfig::platformKeys())
        versions.insert(platform, trimmed);
    return versions;
}

} // namespace

const QStringList &AppConfig::platformKeys()
{
    static const QStringList keys = {QStringLiteral("ios"),     QStringLiteral("android"), QStringLiteral("web"),
                                     QStringLiteral("windows"), QStringLiteral("mac"),     QStringLiteral("linux")};
    return keys;
}

AppConfig::AppConfig(VersionMap minRequiredVersionByPlatform, VersionMap recommendedVersionByPlatform)
    : m_minRequired(std::move(minRequiredVersionByPlatform)), m_recommended(std::move(recommendedVersionByPlatform))
{
}

AppConfig AppConfig::seed(const QString &minRequiredVersion, const QString &recommendedVersion)
{
    return AppConfig(appConfigForAllPlatforms(minRequiredVersion), appConfigForAllPlatforms(recommendedVersion));
}

CloudMap AppConfig::toFirestore() const
{
    CloudMap data;
    if (const std::optional<QString> minimum = highestVersion(m_minRequired))
        data.insert(QStringLiteral("minRequiredVersion"), *minimum);
    data.insert(QStringLiteral("minRequiredVersionByPlatform"), toPlatformMap(m_minRequired));
    if (const std::optional<QString> recommended = highestVersion(m_recommended)) {
        data.insert(QStringLiteral("recommendedVersion"), *recommended);
        data.insert(QStringLiteral("recommendedVersionByPlatform"), toPlatformMap(m_recommended));
    }
    return data;
}

std::optional<QString> AppConfig::highestVersion(const VersionMap &versions)
{
    std::optional<QString> highest;
    for (const QString &platform : platformKeys()) {
        const QString version = versions.value(platform).trimmed();
        if (version.isEmpty())
            continue;
        if (!highest || AppVersionCompare::isNewer(version, *highest))
            highest = version;
    }
    return highest;
}

CloudMap AppConfig::toPlatformMap(const VersionMap &versions)
{
    CloudMap map;
    for (const QString &platform : platformKeys()) {
        const auto found = versions.constFind(platform);
        if (found != versions.constEnd())
            map.insert(platform, found.value());
    }
    return map;
}

} // namespace quorvalin
