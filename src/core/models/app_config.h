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

    // Reads the document's data. The per-platform map wins when it yields a version; the single
    // text is the fallback for every platform. Fails with a FormatError ("Missing
    // minRequiredVersion field.", "Empty ...", "Invalid ...") when no minimum can be read; an
    // unreadable recommended version reads as none.
    static AppConfig fromFirestore(const CloudMap &data);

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

    // The trimmed version of the trimmed platform key; none for a blank key or version.
    std::optional<QString> minRequiredVersionFor(const QString &platform) const;
    std::optional<QString> recommendedVersionFor(const QString &platform) const;

    // True when a platform with a minimum has no recommended version (or none is recommended at
    // all); false without any minimum.
    bool needsRecommendedBackfill() const;
    // The recommended versions completed with the minimum of each platform that lacks one.
    AppConfig backfillRecommendedFromMin() const;
    AppConfig copyWith(VersionMap recommendedVersionByPlatform) const;

private:
    static VersionMap readVersionMap(const CloudValue *value, const QString &label, bool required);
    static VersionMap resolveVersionMap(const CloudMap &data, const QString &key, const QString &fallbackKey, bool required);
    static std::optional<QString> versionFor(const VersionMap &versions, const QString &platform);

    // The first non-blank version in platform order, replaced only by a strictly newer one.
    static std::optional<QString> highestVersion(const VersionMap &versions);
    static CloudMap toPlatformMap(const VersionMap &versions);

    VersionMap m_minRequired;
    VersionMap m_recommended;
};

} // namespace quorvalin
