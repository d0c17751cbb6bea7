#pragma once

#include "platform/cloud/cloud_map.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvalin {

// A company's application configuration (app_config/global): the lowest version that may still
// be used and the recommended version, each per platform. Immutable. Per-platform maps hold only
// the platform keys, and are written in their fixed order.
class AppConfig {
public:
    using VersionMap = QHash<QString, QString>; // platform key -> version text

    // "ios", "android", "web", "windows", "mac", "linux", in this order.
    static const QStringList &platformKeys();

    AppConfig(VersionMap minRequiredVersionByPlatform, VersionMap recommendedVersionByPlatform);

    // The trimmed minimum for every platform (none for a blank one), and the trimmed recommended
    // version for every platform (none for a blank one).
    static AppConfig seed(const QString &minRequiredVersion, const QString &recommendedVersion);

    // "minRequiredVersion" (the highest minimum; left out when there is none),
    // "minRequiredVersionByPlatform" always, "recommendedVersion" and
    // "recommendedVersionByPlatform" only when there is a recommended version. No "updatedAt":
    // the writer stamps it.
    CloudMap toFirestore() const;

    const VersionMap &minRequiredVersionByPlatform() const { return m_minRequired; }
    const VersionMap &recommendedVersionByPlatform() const { return m_recommended; }

private:
    // The first non-blank version in platform order, replaced only by a strictly newer one.
    static std::optional<QString> highestVersion(const VersionMap &versions);
    static CloudMap toPlatformMap(const VersionMap &versions);

    VersionMap m_minRequired;
    VersionMap m_recommended;
};

} // namespace quorvalin
