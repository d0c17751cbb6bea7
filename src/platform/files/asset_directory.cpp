/*
 * Picks the asset folder anew on each call, from the environment, the installation or the build,
 * and reads bundled files below it.
 */
#include "platform/files/asset_directory.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>

namespace quorvalin {

QString AssetDirectory::path()
{
    const QString fromEnvironment = qEnvironmentVariable("QUORVALIN_ASSETS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // applicationDirPath() needs an application object; before one exists the installed folder is
    // skipped.
    if (QCoreApplication::instance()) {
        const QString installed = QCoreApplication::applicationDirPath()
            + QStringLiteral("/../share/quorvalin/assets");
        if (QDir(installed).exists())
            return QDir(installed).canonicalPath();
    }
    return QStringLiteral(QUORVALIN_SOURCE_ASSETS);
}

std::optional<QByteArray> AssetDirectory::readBundled(const QString &assetPath)
{
    const QString prefix = QStringLiteral("assets/");
    // path() already ends in the assets folder, so "assets/fonts/a.ttf" is looked up as
    // "fonts/a.ttf"; a path without the prefix is used as given.
    const QString relative = assetPath.startsWith(prefix) ? assetPath.mid(prefix.size()) : assetPath;
    QFile file(filePath(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << QStringLiteral("Asset not found (") + assetPath + QStringLiteral("): ") + file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

} // namespace quorvalin
