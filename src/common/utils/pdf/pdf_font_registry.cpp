/*
 * Turns font bytes into a Qt font under a family name derived from their digest. Registration
 * hashes the bytes, rewrites the name table, hands the result to Qt and caches what Qt reports, so
 * later calls with the same bytes only hash and look up. The cache is shared by the whole process
 * and guarded by a mutex. Rewriting works on raw big-endian font tables and yields an empty array
 * for input it cannot parse, which registration turns into a StateError.
 */
#include "common/utils/pdf/pdf_font_registry.h"

#include "platform/errors/state_error.h"

#include <QCryptographicHash>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QtEndian>

#include <cstdint>

namespace quorvalin {

namespace {

struct PdfRegisteredFont {
    QString family;
    int weight = QFont::Normal;
    bool italic = false;
};

// Does no bounds check; callers compare sizes before reading.
quint16 pdfRead16(const QByteArray &data, qsizetype offset)
{
    return qFromBigEndian<quint16>(data.constData() + offset);
}

quint32 pdfRead32(const QByteArray &data, qsizetype offset)
{
    return qFromBigEndian<quint32>(data.constData() + offset);
}

void pdfAppend16(QByteArray &data, quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    data.append(bytes, 2);
}

void pdfWrite32(QByteArray &data, qsizetype offset, quint32 value)
{
    qToBigEndian(value, data.data() + offset);
}

// Sums the table as big-endian 32-bit words, wrapping on overflow, as the font format defines it.
// Zero bytes fill the last word: 10 bytes are summed as 12.
quint32 pdfTableChecksum(const QByteArray &table)
{
    QByteArray padded = table;
    while (padded.size() % 4 != 0)
        padded.append('\0');
    quint32 sum = 0;
    for (qsizetype offset = 0; offset < padded.size(); offset += 4)
        sum += pdfRead32(padded, offset);
    return sum;
}

bool pdfIsFamilyNameId(quint16 nameId)
{
    // Family, typographic family and WWS family.
    return nameId == 1 || nameId == 16 || nameId == 21;
}

// Platform 1 names take one byte per character, the others big-endian UTF-16, so a family of 21
// characters takes 21 or 42 bytes.
QByteArray pdfEncodedName(const QString &name, quint16 platformId)
{
    if (platformId == 1)
        return name.toLatin1();
    QByteArray encoded;
    for (const QChar character : name)
        pdfAppend16(encoded, character.unicode());
    return encoded;
}

} // namespace

QByteArray PdfFontRegistry::withFamilyName(const QByteArray &fontFile, const QString &family)
{
    // The header takes 12 bytes and each table record 16: tag, checksum, offset and length, four
    // bytes apiece. Each size is checked before the reads that depend on it.
    if (fontFile.size() < 12)
        return {};
    const quint32 version = pdfRead32(fontFile, 0);
    if (version != 0x00010000 && version != 0x74727565 /* true */ && version != 0x4F54544F /* OTTO */)
        return {};
    const quint16 tableCount = pdfRead16(fontFile, 4);
    if (fontFile.size() < 12 + 16 * qsizetype(tableCount))
        return {};
    qsizetype nameRecord = -1;
    for (quint16 index = 0; index < tableCount; ++index) {
        const qsizetype record = 12 + 16 * qsizetype(index);
        if (fontFile.mid(record, 4) == "name")
            nameRecord = record;
    }
    if (nameRecord < 0)
        return {};
    const qsizetype tableOffset = pdfRead32(fontFile, nameRecord + 8);
    const qsizetype tableLength = pdfRead32(fontFile, nameRecord + 12);
    if (tableOffset < 0 || tableLength < 6 || tableOffset + tableLength > fontFile.size())
        return {};
    const QByteArray table = fontFile.mid(tableOffset, tableLength);
    const quint16 count = pdfRead16(table, 2);
    const quint16 storageOffset = pdfRead16(table, 4);
    // A name table has a 6-byte header and 12-byte records, followed by the string storage that
    // the records point into.
    if (6 + 12 * qsizetype(count) > table.size())
        return {};

    QByteArray records;
    QByteArray storage;
    for (quint16 index = 0; index < count; ++index) {
        const qsizetype record = 6 + 12 * qsizetype(index);
        const quint16 platformId = pdfRead16(table, record);
        const quint16 nameId = pdfRead16(table, record + 6);
        const quint16 length = pdfRead16(table, record + 8);
        const quint16 offset = pdfRead16(table, record + 10);
        const qsizetype start = qsizetype(storageOffset) + offset;
        if (start + length > table.size())
            return {};
        // Strings are copied record by record, so ones that shared storage before get their own
        // copies and every offset is counted afresh.
        const QByteArray text = pdfIsFamilyNameId(nameId) ? pdfEncodedName(family, platformId) : table.mid(start, length);
        // The first 8 bytes (platform, encoding, language and name id) carry over unchanged; only
        // length and offset are new.
        records.append(table.mid(record, 8));
        pdfAppend16(records, static_cast<quint16>(text.size()));
        pdfAppend16(records, static_cast<quint16>(storage.size()));
        storage.append(text);
    }
    QByteArray renamed;
    pdfAppend16(renamed, 0);
    pdfAppend16(renamed, count);
    // Storage starts right after the records: with 3 of them, at 6 + 36 = 42.
    pdfAppend16(renamed, static_cast<quint16>(6 + records.size()));
    renamed.append(records);
    renamed.append(storage);

    // The new table goes at the end; the old one stays unused where it was.
    QByteArray result = fontFile;
    // Font tables must start on a 4-byte boundary. Appending leaves the offsets of the other
    // tables valid.
    while (result.size() % 4 != 0)
        result.append('\0');
    const qsizetype newOffset = result.size();
    result.append(renamed);
    while (result.size() % 4 != 0)
        result.append('\0');
    // The directory record is patched in place, and its length excludes the padding added after
    // the table.
    pdfWrite32(result, nameRecord + 4, pdfTableChecksum(renamed));
    pdfWrite32(result, nameRecord + 8, static_cast<quint32>(newOffset));
    pdfWrite32(result, nameRecord + 12, static_cast<quint32>(renamed.size()));
    return result;
}

namespace {

PdfRegisteredFont pdfRegister(const QByteArray &fontFile)
{
    static QMutex mutex;
    static QHash<QByteArray, PdfRegisteredFont> registered;
    const QByteArray digest = QCryptographicHash::hash(fontFile, QCryptographicHash::Sha256);
    // Held until the font is in the cache, so two threads bringing the same new file cannot both
    // register it. A throw releases it and caches nothing, so the next call tries again.
    QMutexLocker locker(&mutex);
    const auto found = registered.constFind(digest);
    if (found != registered.constEnd())
        return found.value();
    const QString family = QStringLiteral("QvPdf") + QString::fromLatin1(digest.toHex().left(16));
    const QByteArray renamed = PdfFontRegistry::withFamilyName(fontFile, family);
    // Bytes that could not be renamed share the -1 that Qt returns for a font it rejects, so one
    // check covers both.
    const int id = renamed.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(renamed);
    if (id < 0)
        throw StateError(QStringLiteral("The PDF font cannot be read"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        throw StateError(QStringLiteral("The PDF font cannot be read"));
    PdfRegisteredFont font{families.first()};
    // The weight and slant come from the file's first style; without styles the font stays normal
    // and upright.
    const QStringList styles = QFontDatabase::styles(font.family);
    if (!styles.isEmpty()) {
        font.weight = QFontDatabase::weight(font.family, styles.first());
        font.italic = QFontDatabase::italic(font.family, styles.first());
    }
    registered.insert(digest, font);
    return font;
}

} // namespace

QString PdfFontRegistry::familyOf(const QByteArray &fontFile)
{
    return pdfRegister(fontFile).family;
}

QFont PdfFontRegistry::fontOf(const QByteArray &fontFile, double pointSize)
{
    const PdfRegisteredFont registered = pdfRegister(fontFile);
    QFont font(registered.family);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Weight(registered.weight));
    font.setItalic(registered.italic);
    // Without merging, Qt does not borrow glyphs from other installed fonts, which would bring a
    // foreign font into the output.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoFontMerging));
    font.setKerning(false);
    return font;
}

} // namespace quorvalin
