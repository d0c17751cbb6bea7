#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quorvalin {

// Where the application's assets (fonts, images) are: $QUORVALIN_ASSETS when set, else
// share/quorvalin/assets beside the program's folder when installed, else the source tree's
// assets folder of this build.
namespace AssetDirectory {

QString path();
inline QString filePath(const QString &relative) { return path() + QLatin1Char('/') + relative; }
// The bytes of a file by its bundle path ("assets/fonts/Inter-Regular.ttf"); a file that cannot be
// read is logged and gives nothing.
std::optional<QByteArray> readBundled(const QString &assetPath);

} // namespace AssetDirectory

} // namespace quorvalin
