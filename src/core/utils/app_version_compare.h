#pragma once

#include <QString>

#include <array>

namespace quorvalin {

// Compares version texts "major.minor.patch" ("-pre-release" and "+build" ignored; missing or
// unreadable parts count as 0), as the minimum-version gate needs.
namespace AppVersionCompare {

bool isAtLeast(const QString &a, const QString &b);
bool isNewer(const QString &a, const QString &b);

std::array<qint64, 3> parseVersionParts(const QString &version);

} // namespace AppVersionCompare

} // namespace quorvalin
