#include "fuzz/fuzz_one.h"

#include "core/utils/text_table.h"

#include <QSet>

namespace quorvalin::fuzz {

namespace {

QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else
            out += c;
    }
    return out;
}

// One key's line in the file format, as a translator would write it.
QByteArray writtenLine(const TextTable &table, const QString &key)
{
    QString line = key;
    for (const QString &language : TextTable::languages())
        line += QLatin1Char('\t') + escaped(table.texts(language)->value(key));
    return line.toUtf8();
}

QByteArray written(const TextTable &table)
{
    QByteArray text;
    for (const QString &key : table.keys())
        text += writtenLine(table, key) + '\n';
    return text;
}

qsizetype lineCount(const QByteArray &content)
{
    qsizetype lines = content.count('\n');
    if (!content.isEmpty() && !content.endsWith('\n'))
        ++lines;
    return lines;
}

bool sameTexts(const TextTable &a, const TextTable &b)
{
    if (a.keys() != b.keys())
        return false;
    for (const QString &language : TextTable::languages()) {
        if (*a.texts(language) != *b.texts(language))
            return false;
    }
    return true;
}

} // namespace

FuzzOutcome fuzzOneTextTable(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    QList<TextTable::Problem> problems;
    const TextTable table = TextTable::parse({{QStringLiteral("fuzz.tsv"), content}}, &problems);

    // Each line gives a key or a problem, never both and never neither.
    const qsizetype lines = lineCount(content);
    expectPromise(table.keys().size() + problems.size() == lines, "a line was neither read nor reported");
    QSet<int> reportedLines;
    for (const TextTable::Problem &problem : problems) {
        expectPromise(problem.line >= 1 && problem.line <= lines && !reportedLines.contains(problem.line),
                      "a problem names no line of its own");
        reportedLines.insert(problem.line);
    }
    expectPromise(QSet<QString>(table.keys().begin(), table.keys().end()).size() == table.keys().size(),
                  "a key was read twice");
    for (const QString &language : TextTable::languages()) {
        expectPromise(table.texts(language) && table.texts(language)->size() == table.keys().size(),
                      "a language lacks a text of a key");
    }

    // Escapes have one spelling and texts keep every character, so each line that was read is
    // exactly the line the table writes for its key (after the byte order mark a file may start with).
    const QList<QByteArray> contentLines = content.split('\n');
    const QByteArray byteOrderMark("\xEF\xBB\xBF");
    qsizetype keyIndex = 0;
    for (qsizetype index = 0; index < lines; ++index) {
        if (reportedLines.contains(int(index) + 1))
            continue;
        QByteArray line = contentLines.at(index);
        if (index == 0 && line.startsWith(byteOrderMark))
            line.remove(0, byteOrderMark.size());
        expectPromise(line == writtenLine(table, table.keys().at(keyIndex++)),
                      "a line was read with other characters than it holds");
    }

    // The texts read, written in the file format, read back the same and without a problem.
    QList<TextTable::Problem> rereadProblems;
    const TextTable reread = TextTable::parse({{QStringLiteral("written.tsv"), written(table)}}, &rereadProblems);
    expectPromise(rereadProblems.isEmpty() && sameTexts(table, reread), "a table read does not read back the same");
    return problems.isEmpty() ? FuzzOutcome::Read : FuzzOutcome::Refused;
}

} // namespace quorvalin::fuzz
