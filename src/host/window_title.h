#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace quorvalin {

inline constexpr char kProductName[] = "Quorvalin";
inline constexpr char kVersionKey[] = "CFBundleShortVersionString";

// The main window's title from the program's information dictionary: "Quorvalin v" and the
// version when the dictionary holds the version as text, else "Quorvalin".
QString windowTitle(const std::optional<QVariantMap> &info);

// The information dictionary of this build: the version generated from the project version.
std::optional<QVariantMap> buildInfoDictionary();

} // namespace quorvalin
