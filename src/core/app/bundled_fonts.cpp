#include "core/app/bundled_fonts.h"

#include "platform/files/asset_directory.h"

#include <QDebug>
#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QThreadPool>

namespace quorvalin {

namespace {

// Reading and adding the files is most of the work, and the font database takes it on any
// thread; done once, by whichever thread asks first (the others wait for it).
QStringList addedFamilies()
{
    static const QStringList families = [] {
        // The desktop's own fonts are read first, on this thread too: the first text drawn
        // would read them on the UI thread.
        QFontDatabase::families();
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

} // namespace

void BundledFonts::startLoading()
{
    QThreadPool::globalInstance()->start([] { addedFamilies(); });
}

QStringList BundledFonts::loadAll()
{
    static const QStringList families = [] {
        const QStringList loaded = addedFamilies();
        // Before the desktop's own fallbacks, which may draw a plain outline glyph or none. Only
        // families that exist: a substitute of a missing family would stand in for all of it.
        // The substitution table has no lock: it is filled here, not on the worker.
        for (const QString &family : loaded)
            QFont::insertSubstitution(family, QString::fromLatin1(kEmojiFamily));
        return loaded;
    }();
    return families;
}

} // namespace quorvalin
