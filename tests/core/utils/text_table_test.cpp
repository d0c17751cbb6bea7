/*
 * Checks how tab-separated texts become a table of keys and wordings, first on byte strings
 * written in the tests and then on the table built into the application. The parsing tests pass
 * sources and a problem list to TextTable::parse and compare what was kept with what was reported.
 * The built-in tests skip themselves while no source is listed. The last two go through
 * process-wide state: the table behind TextTable::current() and the language chosen with
 * TranslationLanguage::set.
 */
#include "core/utils/text_table.h"

#include "core/utils/label_translation.h"
#include "core/utils/translation_language.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// The source name given here is the prefix that Problem::toString puts before the line number, as
// in "fixture.tsv:2: ...".
TextTable parseOne(const QByteArray &content, QList<TextTable::Problem> *problems)
{
    return TextTable::parse({{QStringLiteral("fixture.tsv"), content}}, problems);
}

// Returns a set, so a translation may reorder or repeat its placeholders and still compare equal
// to the English text.
QSet<QString> placeholdersOf(const QString &text)
{
    // Braces count only around one or more ASCII letters, digits or underscores: "{count}" is
    // found, "{}" and "{a b}" are not.
    static const QRegularExpression placeholder(QStringLiteral("\\{[A-Za-z0-9_]+\\}"));
    QSet<QString> found;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

} // namespace

TEST(TextTableTest, readsKeysInOrderAcrossSourcesWithEscapes)
{
    QList<TextTable::Problem> problems;
    // The fields are key, Turkish, English and German. A doubled backslash in these literals is a
    // single one in the data, so the parser receives backslash and n as two characters and has to
    // turn them into a newline. The second source ends without a newline, and its line must still
    // be read.
    const TextTable table = TextTable::parse(
        {{QStringLiteral("a.tsv"), QByteArray("b_key\tBir\\nİki\tOne\\ttab\tEins \\\\ Zwei\n")},
         {QStringLiteral("b.tsv"), QByteArray("a_key\tÇok {count}\tMany {count}\tViele {count}")}},
        &problems);
    EXPECT_TRUE(problems.isEmpty());
    // b_key before a_key shows that keys keep reading order and are not sorted.
    EXPECT_EQ(table.keys(), (QStringList{QStringLiteral("b_key"), QStringLiteral("a_key")}));
    EXPECT_EQ(table.texts(QStringLiteral("tr"))->value(QStringLiteral("b_key")), QStringLiteral("Bir\nİki"));
    EXPECT_EQ(table.texts(QStringLiteral("en"))->value(QStringLiteral("b_key")), QStringLiteral("One\ttab"));
    EXPECT_EQ(table.texts(QStringLiteral("de"))->value(QStringLiteral("b_key")), QStringLiteral("Eins \\ Zwei"));
    EXPECT_EQ(table.texts(QStringLiteral("de"))->value(QStringLiteral("a_key")), QStringLiteral("Viele {count}"));
    // An unknown language gives a null pointer, not an empty map, so a caller has to check before
    // it dereferences.
    EXPECT_EQ(table.texts(QStringLiteral("fr")), nullptr);
}

TEST(TextTableTest, reportsEveryMalformedLineAndKeepsTheOthers)
{
    struct Case {
        const char *line;
        const char *problem;
    };
    // Each row yields exactly one problem, even where a line could be faulted in several ways. The
    // row for 'good' relies on the valid line placed before the cases, and the last row shows that
    // a byte order mark inside a source counts as part of the key.
    const Case cases[] = {
        {"short\tBir\tOne", "expected 4 tab-separated fields, found 3"},
        {"long\tBir\tOne\tEins\tExtra", "expected 4 tab-separated fields, found 5"},
        {"Bad Key\tBir\tOne\tEins", "malformed key 'Bad Key'"},
        {"\tBir\tOne\tEins", "malformed key ''"},
        {"escape\tBir\\x\tOne\tEins", "key 'escape': unknown escape \\x"},
        {"trailing\tBir\tOne\tEins\\", "key 'trailing': a backslash ends the text"},
        {"windows\tBir\tOne\tEins\r", "carriage return in the line"},
        {"", "empty line"},
        {"good\tİyi\tGood\tGut", "duplicate key 'good'"},
        {"latin1\tBir\tOne\t\xE4", "not valid UTF-8"},
        {"\xEF\xBB\xBFmarked\tBir\tOne\tEins", "malformed key '\xEF\xBB\xBFmarked'"},
    };
    QByteArray content("good\tİyi\tGood\tGut\n");
    for (const Case &c : cases)
        content += QByteArray(c.line) + '\n';
    // A valid line after all the bad ones shows that parsing goes on to the end of the source.
    content += "last\tSon\tLast\tLetzte\n";

    QList<TextTable::Problem> problems;
    const TextTable table = parseOne(content, &problems);
    // Has to stop the test on a mismatch, because the loop below uses the problem index to read
    // from cases.
    ASSERT_EQ(problems.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < problems.size(); ++i) {
        EXPECT_EQ(problems.at(i).line, i + 2);
        EXPECT_EQ(problems.at(i).message.toStdString(), cases[i].problem) << "line " << i + 2;
    }
    EXPECT_EQ(problems.first().toString(), QStringLiteral("fixture.tsv:2: expected 4 tab-separated fields, found 3"));
    EXPECT_EQ(table.keys(), (QStringList{QStringLiteral("good"), QStringLiteral("last")}));
    EXPECT_EQ(table.texts(QStringLiteral("tr"))->value(QStringLiteral("good")), QStringLiteral("İyi"));
}

TEST(TextTableTest, aByteOrderMarkIsSkippedOnlyWhereASourceStarts)
{
    QList<TextTable::Problem> problems;
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and the f of "first" is one. The mark on the second source shows that skipping
    // applies to each source, not just to the first.
    const TextTable table = TextTable::parse(
        {{QStringLiteral("a.tsv"), QByteArray("\xEF\xBB\xBF" "first\tBir\tOne\tEins\n")},
         {QStringLiteral("b.tsv"), QByteArray("\xEF\xBB\xBF" "second\tİki\tTwo\tZwei\n")}},
        &problems);
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_EQ(table.keys(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

// The application's table holds exactly the listed keys in table order, each worded in all
// three languages with the same placeholders.
TEST(TextTableTest, builtInTableHasEveryKeyInEveryLanguage)
{
    const QStringList sources = TextTable::builtInSourcePaths();
    if (sources.isEmpty())
        GTEST_SKIP() << "no texts_*.tsv resource is built into the library yet";

    QList<TextTable::Problem> problems;
    const TextTable table = TextTable::loadBuiltIn(&problems);
    for (const TextTable::Problem &problem : problems)
        ADD_FAILURE() << problem.toString().toStdString();

    QFile keyFile(QStringLiteral(QUORVALIN_TEST_DATA "/translation_keys.txt"));
    // Text mode turns CRLF into a plain newline, so no key ends in a carriage return on a checkout
    // with Windows line ends.
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList expectedKeys = QString::fromUtf8(keyFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Guards against a shortened list file. Adding or removing a key means changing the table, the
    // list and this number together.
    ASSERT_EQ(expectedKeys.size(), 1538);

    const QStringList &keys = table.keys();
    // The sets serve the membership tests, while the lists keep the order for the reports and the
    // comparison of positions.
    const QSet<QString> present(keys.begin(), keys.end());
    const QSet<QString> expected(expectedKeys.begin(), expectedKeys.end());
    QStringList missing;
    for (const QString &key : expectedKeys) {
        if (!present.contains(key))
            missing.append(key);
    }
    QStringList unexpected;
    for (const QString &key : keys) {
        if (!expected.contains(key))
            unexpected.append(key);
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " keys missing, first: "
                                   << missing.mid(0, 10).join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.size() << " keys not in the list, first: "
                                      << unexpected.mid(0, 10).join(QStringLiteral(", ")).toStdString();
    // Order is compared only once both sets agree, since one missing key would shift all the
    // positions after it. The parser rejects duplicate keys, so the expected list is at least as
    // long as the table's and the index stays in range.
    if (present == expected) {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (keys.at(i) != expectedKeys.at(i)) {
                ADD_FAILURE() << "table order differs at position " << i + 1 << ": "
                              << keys.at(i).toStdString() << " instead of " << expectedKeys.at(i).toStdString();
                // One misplaced key moves its neighbours too, so the first difference is enough.
                break;
            }
        }
    }

    for (const QString &key : keys) {
        // English is the reference for placeholders; the other wordings are measured against it.
        const QSet<QString> placeholders = placeholdersOf(table.texts(QStringLiteral("en"))->value(key));
        for (const QString &language : TextTable::languages()) {
            const QString text = table.texts(language)->value(key);
            EXPECT_FALSE(text.trimmed().isEmpty()) << key.toStdString() << " is empty in " << language.toStdString();
            EXPECT_EQ(placeholdersOf(text), placeholders)
                << key.toStdString() << ": placeholders in " << language.toStdString() << " differ from English";
        }
    }
}

TEST(TextTableTest, theBuiltInTableStartedOnAWorkerIsTheOneLookupsGetAtOnce)
{
    if (TextTable::builtInSourcePaths().isEmpty())
        GTEST_SKIP() << "no texts_*.tsv resource is built into the library yet";
    TextTable::startLoading();
    // Asked at once, while the worker reads: the lookup waits for that one table.
    const TextTable &first = TextTable::current();
    EXPECT_EQ(&TextTable::current(), &first);
    // A separately loaded table has the same keys, so the lookup did not return a partly filled
    // one.
    EXPECT_EQ(first.keys(), TextTable::loadBuiltIn().keys());
    // Once the pool is idle the worker has finished, and the address compared next shows that it
    // did not swap in another table afterwards.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(&TextTable::current(), &first);
}

TEST(TextTableTest, builtInTableServesLookupsAndCasing)
{
    if (TextTable::builtInSourcePaths().isEmpty())
        GTEST_SKIP() << "no texts_*.tsv resource is built into the library yet";
    TranslationLanguage::set(QStringLiteral("tr"));
    // Upper case follows the chosen language: Turkish i becomes İ, where the general rule would
    // give "BIR".
    EXPECT_EQ(LabelTranslation::translateUpper(QStringLiteral("error_dialog_title")), QStringLiteral("BİR HATA OLUŞTU"));
    TranslationLanguage::set(QStringLiteral("en"));
    EXPECT_EQ(LabelTranslation::translateUpper(QStringLiteral("error_dialog_title")), QStringLiteral("AN ERROR OCCURRED"));
    // A plain lookup leaves {time} in the text; filling it in is a separate step.
    EXPECT_EQ(translate(QStringLiteral("exchange_rates_last_updated")), QStringLiteral("Last updated: {time}"));
}
