#include "core/app/bundled_fonts.h"

#include "platform/files/asset_directory.h"

#include <QDebug>
#include <QDirIterator>
#include <QFontDatabase>

namespace quorvalin {

QStringList BundledFonts::loadAll()
{
    static QStringList families = [] {
        QStringList loaded;
        QDirIterator files(AssetDirectory::filePath(QStringLiteral("fonts")), {QStringLiteral("*.ttf")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const int id = QFontDatabase::addApplicationFont(file);
            if (id < 0) {
                qDebug().noquote() << "Font not loaded: " + file;
                continue;
            }
            for (const QString &family : QFontDatabase::applicationFontFamilies(id))
                if (!loaded.contains(family))
                    loaded.append(family);
        }
        loaded.sort();
        return loaded;
    }();
    return families;
}

} // namespace quorvalin
