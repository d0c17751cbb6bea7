#include "core/app/bundled_fonts.h"

#include "platform/files/asset_directory.h"

#include <QDebug>
#include <QDirIterator>
#include <QFont>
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
        // Before the desktop's own fallbacks, which may draw a plain outline glyph or none. Only
        // families that exist: a substitute of a missing family would stand in for all of it.
        for (const QString &family : loaded)
            QFont::insertSubstitution(family, QString::fromLatin1(kEmojiFamily));
        return loaded;
    }();
    return families;
}

} // namespace quorvalin
