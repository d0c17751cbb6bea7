#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace quorvalin {

// The built-in text table: for each of "tr", "en" and "de" a map from key to text, plus the keys
// in table order. The application's table is compiled in as tab-separated resources
// (texts_1.tsv, texts_2.tsv, ... read in numeric order), loaded once on first use and never
// changed afterwards. Tests may install a small table of their own.
//
// Line format: key<TAB>tr<TAB>en<TAB>de, UTF-8 (a file may start with a byte order mark), no
// header; inside a text "\n" is a newline, "\t" a tab and "\\" a backslash. A malformed line is
// reported as a problem (never skipped silently); the loader logs every problem and the table
// test fails on any.
class TextTable {
public:
    struct Source {
        QString name;
        QByteArray content;
    };
    struct Problem {
        QString source;
        int line = 0; // 1-based
        QString message;
        QString toString() const;
    };

    // The languages in column order.
    static const QStringList &languages();

    TextTable();

    // Builds a table from the sources in order. Every malformed line goes to problems (when
    // given) and leaves its key out; well-formed lines are kept.
    static TextTable parse(const QList<Source> &sources, QList<Problem> *problems = nullptr);

    // Resource paths of the compiled-in table files, in table order; empty when none is built in.
    static QStringList builtInSourcePaths();
    // Reads the compiled-in files afresh.
    static TextTable loadBuiltIn(QList<Problem> *problems = nullptr);

    // The table that lookups use: the one installed by a test, else the built-in table, loaded
    // on the first call (its problems are written to the debug log then).
    static const TextTable &current();
    // Loads the built-in table on a worker (the start-up calls it, for the first screen's first
    // lookup); a lookup meanwhile waits for it. Loaded once, by whichever thread comes first.
    static void startLoading();
    // Installs a table for tests; nullptr puts the built-in table back.
    static void setCurrentForTests(std::shared_ptr<const TextTable> table);

    // The texts of one language, or nullptr when the table has no such language.
    const QHash<QString, QString> *texts(const QString &language) const;
    const QStringList &keys() const { return m_keys; }

private:
    QHash<QString, QHash<QString, QString>> m_byLanguage;
    QStringList m_keys;
};

} // namespace quorvalin
