/*
 * Loads the interface texts from tab-separated resource files into one hash per language and hands
 * out the table in use. The files are read in the order of their numbers and checked line by line;
 * a faulty line or unreadable file is reported and skipped, and the rest still loads. The built-in
 * table is made on first use, which startLoading() can bring forward on a pool thread. current()
 * prefers an installed table to the built-in one.
 */
#include "core/utils/text_table.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QThreadPool>

#include <algorithm>
#include <optional>

namespace quorvalin {

namespace {

const QString kResourceFolder = QStringLiteral(":/qt/qml/Quorvalin/core/utils/translations");

// The number in "texts_<n>.tsv", so that texts_10 follows texts_9.
int fileNumber(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^texts_(\\d+)\\.tsv$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Undoes the file's escapes; nothing when the text holds an unknown or unfinished escape.
std::optional<QString> unescape(const QString &raw, QString *error)
{
    QString text;
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != QLatin1Char('\\')) {
            text.append(c);
            continue;
        }
        if (i + 1 == raw.size()) {
            *error = QStringLiteral("a backslash ends the text");
            return std::nullopt;
        }
        // The escaped character is consumed with its backslash, so two backslashes followed by n
        // give a backslash and an n, not a line break.
        const QChar next = raw.at(++i);
        if (next == QLatin1Char('n'))
            text.append(QLatin1Char('\n'));
        else if (next == QLatin1Char('t'))
            text.append(QLatin1Char('\t'));
        else if (next == QLatin1Char('\\'))
            text.append(QLatin1Char('\\'));
        else {
            *error = QStringLiteral("unknown escape \\") + next;
            return std::nullopt;
        }
    }
    return text;
}

std::shared_ptr<const TextTable> &installedTable()
{
    // Empty until setCurrentForTests() fills it. No lock guards it, so swap tables only while no
    // other thread is reading.
    static std::shared_ptr<const TextTable> table;
    return table;
}

const TextTable &builtInTable()
{
    // A static local is initialized by the first thread to get here, and others that arrive
    // meanwhile wait. Logging inside the initializer reports each problem once instead of at every
    // lookup.
    static const TextTable table = [] {
        QList<TextTable::Problem> problems;
        TextTable loaded = TextTable::loadBuiltIn(&problems);
        for (const TextTable::Problem &problem : problems)
            qDebug().noquote() << "Text table:" << problem.toString();
        return loaded;
    }();
    return table;
}

} // namespace

QString TextTable::Problem::toString() const
{
    return source + QLatin1Char(':') + QString::number(line) + QStringLiteral(": ") + message;
}

const QStringList &TextTable::languages()
{
    // The order is that of the text columns after the key. A new code needs a new column in every
    // file, and the field count in parse()'s message is written out by hand.
    static const QStringList codes{QStringLiteral("tr"), QStringLiteral("en"), QStringLiteral("de")};
    return codes;
}

TextTable::TextTable()
{
    // Each language gets a hash even if no line loads, so texts() gives nullptr only for a
    // language outside the list.
    for (const QString &language : languages())
        m_byLanguage.insert(language, {});
}

TextTable TextTable::parse(const QList<Source> &sources, QList<Problem> *problems)
{
    static const QRegularExpression keyPattern(QStringLiteral("^[a-z][A-Za-z0-9_]*$"));
    TextTable table;
    auto report = [&](const QString &source, int line, const QString &message) {
        if (problems)
            problems->append({source, line, message});
    };

    for (const Source &source : sources) {
        QList<QByteArray> lines = source.content.split('\n');
        // A file that ends in a line break splits into one empty piece too many; only that one
        // goes, so a blank line before it is still reported.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast(); // the final line's newline
        for (qsizetype index = 0; index < lines.size(); ++index) {
            const int lineNumber = int(index) + 1;
            const QByteArray &bytes = lines.at(index);
            // The decoder would drop a byte order mark at the start of every line; only a file may
            // start with one, inside it the mark is a character of the key.
            auto decode = QStringDecoder(QStringDecoder::Utf8,
                                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            // The conversion to QString does the decoding, so hasError() must be asked after it.
            // The decoder is new for each line, so an error does not carry over.
            QString line = decode(bytes);
            if (decode.hasError()) {
                report(source.name, lineNumber, QStringLiteral("not valid UTF-8"));
                continue;
            }
            if (index == 0 && line.startsWith(QChar::ByteOrderMark))
                line.remove(0, 1);
            if (line.isEmpty()) {
                report(source.name, lineNumber, QStringLiteral("empty line"));
                continue;
            }
            // With CRLF line ends the carriage return would end up in the text of the last
            // language, so such lines are refused.
            if (line.contains(QLatin1Char('\r'))) {
                report(source.name, lineNumber, QStringLiteral("carriage return in the line"));
                continue;
            }
            // Splitting comes before unescaping, so a tab written as an escape stays inside its
            // text and does not act as a separator.
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() != 1 + languages().size()) {
                report(source.name, lineNumber,
                       QStringLiteral("expected 4 tab-separated fields, found %1").arg(fields.size()));
                continue;
            }
            const QString &key = fields.at(0);
            if (!keyPattern.match(key).hasMatch()) {
                report(source.name, lineNumber, QStringLiteral("malformed key '%1'").arg(key));
                continue;
            }
            // A key is in the hashes of all languages or of none, so the first one is enough to
            // ask. The table spans all sources: the first accepted line with a key wins, also
            // across files.
            if (table.m_byLanguage.value(languages().first()).contains(key)) {
                report(source.name, lineNumber, QStringLiteral("duplicate key '%1'").arg(key));
                continue;
            }
            QStringList texts;
            QString error;
            for (qsizetype column = 1; column < fields.size(); ++column) {
                std::optional<QString> text = unescape(fields.at(column), &error);
                if (!text)
                    break;
                texts.append(*text);
            }
            // A failed unescape leaves the list short; the line is then dropped whole, so no
            // language gets a key that the others lack.
            if (texts.size() != languages().size()) {
                report(source.name, lineNumber, QStringLiteral("key '%1': %2").arg(key, error));
                continue;
            }
            for (qsizetype column = 0; column < languages().size(); ++column)
                table.m_byLanguage[languages().at(column)].insert(key, texts.at(column));
            table.m_keys.append(key);
        }
    }
    return table;
}

QStringList TextTable::builtInSourcePaths()
{
    QStringList names = QDir(kResourceFolder).entryList(QDir::Files);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString &name) { return fileNumber(name) < 0; }),
                names.end());
    // The order also settles duplicate keys: the file with the lower number wins.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return fileNumber(a) < fileNumber(b);
    });
    QStringList paths;
    for (const QString &name : names)
        paths.append(kResourceFolder + QLatin1Char('/') + name);
    return paths;
}

TextTable TextTable::loadBuiltIn(QList<Problem> *problems)
{
    QList<Source> sources;
    for (const QString &path : builtInSourcePaths()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (problems)
                problems->append({path, 0, QStringLiteral("cannot be read")});
            continue;
        }
        sources.append({path, file.readAll()});
    }
    return parse(sources, problems);
}

void TextTable::startLoading()
{
    QThreadPool::globalInstance()->start([] { builtInTable(); });
}

const TextTable &TextTable::current()
{
    // An installed table lives only as long as its owners, so this reference must not be used
    // after a swap that frees it; the built-in table stays until the program ends.
    if (const std::shared_ptr<const TextTable> &installed = installedTable())
        return *installed;
    return builtInTable();
}

void TextTable::setCurrentForTests(std::shared_ptr<const TextTable> table)
{
    installedTable() = std::move(table);
}

const QHash<QString, QString> *TextTable::texts(const QString &language) const
{
    // The pointer leads into this table's own hash and is valid only while the table exists.
    const auto found = m_byLanguage.constFind(language);
    return found == m_byLanguage.constEnd() ? nullptr : &found.value();
}

} // namespace quorvalin
