#include "core/utils/label_translation.h"

#include "core/utils/text_table.h"
#include "core/utils/translation_language.h"

#include <QDebug>

#include <exception>

namespace quorvalin {

namespace {

const QChar kDottedCapitalI(0x0130); // İ
const QChar kDotlessSmallI(0x0131);  // ı
const QChar kCapitalGBreve(0x011E);  // Ğ
const QChar kSmallGBreve(0x011F);    // ğ

bool isTurkish(const QString &language)
{
    return language.compare(QLatin1String("tr"), Qt::CaseInsensitive) == 0;
}

// İ, ı and ğ are written only in Turkish (and languages that case i the same way): a text that
// holds one is cased by the Turkish rules in any language, which keep its letters. (The default
// mapping lowers İ to i and a combining dot, which the PDF draws over the letter before it.)
bool holdsTurkishOnlyLetter(QStringView text)
{
    for (const QChar c : text) {
        if (c == kDottedCapitalI || c == kDotlessSmallI || c == kCapitalGBreve || c == kSmallGBreve)
            return true;
    }
    return false;
}

QString turkishUpper(const QString &text)
{
    QString dotted = text;
    dotted.replace(QLatin1Char('i'), kDottedCapitalI);
    return dotted.toUpper(); // the default mapping already turns ı into I
}

QString turkishLower(const QString &text)
{
    QString dotless = text;
    dotless.replace(kDottedCapitalI, QLatin1Char('i'));
    dotless.replace(QLatin1Char('I'), kDotlessSmallI);
    return dotless.toLower();
}

// Lowering by the Turkish rules turns I into ı, which misspells other languages' words: outside
// Turkish only the words that hold a Turkish-only letter take them.
QString lowerByWord(const QString &text)
{
    if (!holdsTurkishOnlyLetter(text))
        return text.toLower();
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype start = i;
        const bool space = text.at(i).isSpace();
        while (i < text.size() && text.at(i).isSpace() == space)
            ++i;
        const QString run = text.mid(start, i - start);
        result.append(!space && holdsTurkishOnlyLetter(run) ? turkishLower(run) : run.toLower());
    }
    return result;
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// The fixed form of a tax acronym, keyed by its lower-case ASCII letters.
QString acronymFor(const QString &asciiLetters)
{
    if (asciiLetters == QLatin1String("kdv"))
        return QStringLiteral("KDV");
    if (asciiLetters == QLatin1String("vat"))
        return QStringLiteral("VAT");
    if (asciiLetters == QLatin1String("mwst"))
        return QStringLiteral("MwSt");
    return {};
}

// The casing functions never fail: a language that cannot be read counts as none (default rules).
QString currentLanguageOrNone()
{
    try {
        return TranslationLanguage::current();
    } catch (const std::exception &) {
        return {};
    }
}

QString titleCaseWord(const QString &word, const QString &language)
{
    QString asciiLetters;
    for (QChar c : word) {
        if (isAsciiLetter(c))
            asciiLetters.append(c.toLower());
    }
    const QString acronym = acronymFor(asciiLetters);
    if (!acronym.isEmpty()) {
        // Only the ASCII letters take the acronym's form; punctuation, digits and other
        // letters keep their place ("kdv'ı" gives "KDV'ı").
        QString result = word;
        qsizetype next = 0;
        for (qsizetype i = 0; i < result.size(); ++i) {
            if (isAsciiLetter(result.at(i)))
                result[i] = acronym.at(next++);
        }
        return result;
    }
    // The whole word decides the rules: the raised first letter alone no longer shows that
    // "istanbul" came from the Turkish "İSTANBUL".
    const bool turkish = isTurkish(language) || holdsTurkishOnlyLetter(word);
    const QString lowered = turkish ? turkishLower(word) : word.toLower();
    const QString first = lowered.left(1);
    return (turkish ? turkishUpper(first) : first.toUpper()) + lowered.mid(1);
}

} // namespace

QString LabelTranslation::translate(const QString &key)
{
    return translateIn(currentTexts(), key);
}

std::optional<const QHash<QString, QString> *> LabelTranslation::currentTexts()
{
    try {
        return TextTable::current().texts(TranslationLanguage::current());
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QString LabelTranslation::translateIn(std::optional<const QHash<QString, QString> *> texts, const QString &key)
{
    if (!texts) {
        qDebug().noquote() << QStringLiteral("Translation error for key: '") + key + QLatin1Char('\'');
        return {};
    }
    if (!*texts)
        return {};
    const auto found = (*texts)->constFind(key);
    if (found != (*texts)->constEnd())
        return found.value();
    qDebug().noquote() << QStringLiteral("Translation not found: '") + key + QLatin1Char('\'');
    return {};
}

QString LabelTranslation::translateUpper(const QString &key)
{
    return toUpperLocale(translate(key), currentLanguageOrNone());
}

QString LabelTranslation::translateTitleCase(const QString &key)
{
    return toTitleCaseLocale(translate(key), currentLanguageOrNone());
}

QString LabelTranslation::normalizedCapitalWords(const QString &text)
{
    return toTitleCaseLocale(text.simplified(), currentLanguageOrNone());
}

QString LabelTranslation::toUpperLocale(const QString &text, const QString &language)
{
    // Raising by the Turkish rules only gives i its dot, as Turkish writes foreign words too:
    // the whole text follows, so one name is not raised two ways.
    return isTurkish(language) || holdsTurkishOnlyLetter(text) ? turkishUpper(text) : text.toUpper();
}

QString LabelTranslation::toLowerLocale(const QString &text, const QString &language)
{
    return isTurkish(language) ? turkishLower(text) : lowerByWord(text);
}

QString LabelTranslation::toTitleCaseLocale(const QString &text, const QString &language)
{
    if (text.isEmpty())
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype start = i;
        if (text.at(i).isSpace()) {
            while (i < text.size() && text.at(i).isSpace())
                ++i;
            result.append(QStringView(text).mid(start, i - start));
            continue;
        }
        while (i < text.size() && !text.at(i).isSpace())
            ++i;
        result.append(titleCaseWord(text.mid(start, i - start), language));
    }
    return result;
}

} // namespace quorvalin
