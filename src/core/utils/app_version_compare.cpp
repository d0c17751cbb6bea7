/*
 * Turns version texts into three numbers and compares them left to right, the first difference
 * deciding.
 */
#include "core/utils/app_version_compare.h"

#include <QStringList>

namespace quorvalin {

std::array<qint64, 3> AppVersionCompare::parseVersionParts(const QString &version)
{
    std::array<qint64, 3> parts{0, 0, 0};
    QString text = version.trimmed();
    if (text.isEmpty())
        return parts;
    // The suffixes go before the split: "1.2.3-beta.4+7" gives 1, 2, 3, where "3-beta" would have
    // counted as 0.
    text = text.section(QLatin1Char('+'), 0, 0);
    text = text.section(QLatin1Char('-'), 0, 0);
    const QStringList pieces = text.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < pieces.size() && i < qsizetype(parts.size()); ++i) {
        bool ok = false;
        const qint64 value = pieces.at(i).trimmed().toLongLong(&ok);
        parts[std::size_t(i)] = ok ? value : 0;
    }
    return parts;
}

bool AppVersionCompare::isAtLeast(const QString &a, const QString &b)
{
    const std::array<qint64, 3> left = parseVersionParts(a);
    const std::array<qint64, 3> right = parseVersionParts(b);
    // The parts compare as numbers, so 1.10.0 is above 1.9.0: the major parts tie, then 10 beats
    // 9.
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (left[i] > right[i])
            return true;
        if (left[i] < right[i])
            return false;
    }
    return true;
}

bool AppVersionCompare::isNewer(const QString &a, const QString &b)
{
    // Equal versions are at least each other, so neither is newer.
    return !isAtLeast(b, a);
}

} // namespace quorvalin
