#include "platform/files/asset_directory.h"

#include <QCoreApplication>
#include <QDir>

namespace quorvalin {

QString AssetDirectory::path()
{
    const QString fromEnvironment = qEnvironmentVariable("QUORVALIN_ASSETS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (QCoreApplication::instance()) {
        const QString installed = QCoreApplication::applicationDirPath()
            + QStringLiteral("/../share/quorvalin/assets");
        if (QDir(installed).exists())
            return QDir(installed).canonicalPath();
    }
    return QStringLiteral(QUORVALIN_SOURCE_ASSETS);
}

} // namespace quorvalin
