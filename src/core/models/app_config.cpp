/*
 * Turns the configuration document into two version maps and back. Reading runs from
 * fromFirestore() through resolveVersionMap(), which picks the field, to readVersionMap(), which
 * accepts a text or a map. Backfilling builds a new object through copyWith() and leaves the
 * source as it was. Writing gives both shapes again, with the single text taken from
 * highestVersion().
 */
#include "core/models/app_config.h"

#include "core/utils/app_version_compare.h"
#include "platform/cloud/cloud_value.h"
#include "platform/errors/format_error.h"

#include <utility>

namespace quorvalin {

namespace {

// A blank text gives an empty map rather than six blank entries, so that isEmpty() on the result
// means "no version". " 1.2.0 " gives six entries of "1.2.0".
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

// Keeps the maps as given. A direct caller may pass padded or blank versions, so versionFor() and
// highestVersion() trim again.
AppConfig::AppConfig(VersionMap minRequiredVersionByPlatform, VersionMap recommendedVersionByPlatform)
    : m_minRequired(std::move(minRequiredVersionByPlatform)), m_recommended(std::move(recommendedVersionByPlatform))
{
}

AppConfig AppConfig::seed(const QString &minRequiredVersion, const QString &recommendedVersion)
{
    return AppConfig(appConfigForAllPlatforms(minRequiredVersion), appConfigForAllPlatforms(recommendedVersion));
}

AppConfig AppConfig::fromFirestore(const CloudMap &data)
{
    VersionMap minimum = resolveVersionMap(data, QStringLiteral("minRequiredVersionByPlatform"), QStringLiteral("minRequiredVersion"), true);
    if (minimum.isEmpty())
        throw FormatError(QStringLiteral("Empty minRequiredVersion field."));
    VersionMap recommended =
        resolveVersionMap(data, QStringLiteral("recommendedVersionByPlatform"), QStringLiteral("recommendedVersion"), false);
    return AppConfig(std::move(minimum), std::move(recommended));
}

// The two fields are not merged. An empty per-platform map with a single text "2.0" gives 2.0 on
// all six platforms, but a per-platform map with just "ios" wins and leaves the other five without
// a version.
AppConfig::VersionMap AppConfig::resolveVersionMap(const CloudMap &data, const QString &key, const QString &fallbackKey, bool required)
{
    // Read as not required even for the minimum: a missing, empty or wrongly typed field must fall
    // through to the single text instead of throwing. Only the second read can throw, so errors
    // name the fallback field.
    VersionMap first = readVersionMap(data.find(key), fallbackKey, false);
    if (!first.isEmpty())
        return first;
    return readVersionMap(data.find(fallbackKey), fallbackKey, required);
}

AppConfig::VersionMap AppConfig::readVersionMap(const CloudValue *value, const QString &label, bool required)
{
    // A null field reads as a missing one.
    if (!value || value->isNull()) {
        if (required)
            throw FormatError(QStringLiteral("Missing %1 field.").arg(label));
        return {};
    }
    // The shape decides, not the field: a text under the per-platform key is spread over all
    // platforms too.
    if (value->isText()) {
        VersionMap versions = appConfigForAllPlatforms(value->toText());
        if (versions.isEmpty() && required)
            throw FormatError(QStringLiteral("Empty %1 field.").arg(label));
        return versions;
    }
    if (value->isMap()) {
        const CloudMap &map = value->toMap();
        VersionMap versions;
        // Looks up the known keys only and skips bad entries one by one: {"ios": " 3.1 ", "web":
        // 5, "tv": "1"} gives just ios with "3.1".
        for (const QString &platform : platformKeys()) {
            const CloudValue *entry = map.find(platform);
            if (!entry || !entry->isText())
                continue;
            const QString version = entry->toText().trimmed();
            if (!version.isEmpty())
                versions.insert(platform, version);
        }
        if (versions.isEmpty() && required)
            throw FormatError(QStringLiteral("Empty %1 field.").arg(label));
        return versions;
    }
    if (required)
        throw FormatError(QStringLiteral("Invalid %1 field.").arg(label));
    return {};
}

// The key is trimmed but its case counts: " ios " finds the entry, "iOS" does not. A missing key
// yields an empty text from QHash::value(), so it ends like a blank version.
std::optional<QString> AppConfig::versionFor(const VersionMap &versions, const QString &platform)
{
    const QString key = platform.trimmed();
    if (key.isEmpty())
        return std::nullopt;
    const QString version = versions.value(key).trimmed();
    if (version.isEmpty())
        return std::nullopt;
    return version;
}

std::optional<QString> AppConfig::minRequiredVersionFor(const QString &platform) const
{
    return versionFor(m_minRequired, platform);
}

std::optional<QString> AppConfig::recommendedVersionFor(const QString &platform) const
{
    return versionFor(m_recommended, platform);
}

bool AppConfig::needsRecommendedBackfill() const
{
    if (m_minRequired.isEmpty())
        return false;
    if (m_recommended.isEmpty())
        return true;
    // Only platforms with a minimum matter. With minimums for ios and web and a recommendation for
    // ios alone, web makes this true.
    for (auto entry = m_minRequired.constBegin(); entry != m_minRequired.constEnd(); ++entry) {
        if (m_recommended.value(entry.key()).trimmed().isEmpty())
            return true;
    }
    return false;
}

AppConfig AppConfig::backfillRecommendedFromMin() const
{
    VersionMap recommended = m_recommended;
    for (auto entry = m_minRequired.constBegin(); entry != m_minRequired.constEnd(); ++entry) {
        // Fills gaps and compares nothing: minimums of 2.0 for ios and web with a recommended 2.4
        // for ios give ios 2.4 and web 2.0.
        if (recommended.value(entry.key()).trimmed().isEmpty())
            recommended.insert(entry.key(), entry.value());
    }
    return copyWith(std::move(recommended));
}

AppConfig AppConfig::copyWith(VersionMap recommendedVersionByPlatform) const
{
    return AppConfig(m_minRequired, std::move(recommendedVersionByPlatform));
}

CloudMap AppConfig::toFirestore() const
{
    CloudMap data;
    if (const std::optional<QString> minimum = highestVersion(m_minRequired))
        data.insert(QStringLiteral("minRequiredVersion"), *minimum);
    data.insert(QStringLiteral("minRequiredVersionByPlatform"), toPlatformMap(m_minRequired));
    // Decides over both recommended fields, so a map that holds nothing but blank versions is left
    // out as well.
    if (const std::optional<QString> recommended = highestVersion(m_recommended)) {
        data.insert(QStringLiteral("recommendedVersion"), *recommended);
        data.insert(QStringLiteral("recommendedVersionByPlatform"), toPlatformMap(m_recommended));
    }
    return data;
}

std::optional<QString> AppConfig::highestVersion(const VersionMap &versions)
{
    std::optional<QString> highest;
    // Walks the key list because QHash has no fixed iteration order. When isNewer() sees no
    // difference between two spellings, the earlier platform's text stays, so the same maps give
    // the same result.
    for (const QString &platform : platformKeys()) {
        const QString version = versions.value(platform).trimmed();
        if (version.isEmpty())
            continue;
        if (!highest || AppVersionCompare::isNewer(version, *highest))
            highest = version;
    }
    return highest;
}

// Entries under keys outside the fixed list are dropped here, and the versions are written as
// stored, without trimming.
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
