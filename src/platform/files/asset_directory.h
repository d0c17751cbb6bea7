#pragma once

#include <QString>

namespace quorvalin {

// Where the application's assets (fonts, images) are: $QUORVALIN_ASSETS when set, else
// share/quorvalin/assets beside the program's folder when installed, else the source tree's
// assets folder of this build.
namespace AssetDirectory {

QString path();
inline QString filePath(const QString &relative) { return path() + QLatin1Char('/') + relative; }

} // namespace AssetDirectory

} // namespace quorvalin
