#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace quorvalin {

// Text lookup in the built-in table for the current interface language, and casing that knows
// the Turkish dotted and dotless i. The casing functions take the language as an argument
// because documents (the offer PDF) may be in another language than the screen.
namespace LabelTranslation {

// The key's text in the current language, unchanged (placeholders such as "{count}" are left
// for the caller). A missing key gives "" and one debug-log line; a language that the table
// lacks gives "" silently. Never falls back to another language or to the key.
QString translate(const QString &key);
// The current language's texts for many lookups in a row (one bill of materials): nullopt when
// the language or the table could not be read, nullptr when the table lacks the language.
std::optional<const QHash<QString, QString> *> currentTexts();
// translate() against texts from currentTexts(), with the same results and log lines.
QString translateIn(std::optional<const QHash<QString, QString> *> texts, const QString &key);
QString translateUpper(const QString &key);
QString translateTitleCase(const QString &key);

// Trimmed, whitespace runs made one blank, then title-cased in the current language.
QString normalizedCapitalWords(const QString &text);

// Casing by the language's rules. In any language a text that holds İ, ı or ğ is raised by the
// Turkish rules, and each word that holds one is lowered by them: casing never adds a combining
// dot and keeps the letters of Turkish words.
QString toUpperLocale(const QString &text, const QString &language);
QString toLowerLocale(const QString &text, const QString &language);
// Each run of non-whitespace is a word: its first character raised, the rest lowered, a word
// with İ, ı or ğ by the Turkish rules; the tax acronyms (KDV, VAT, MwSt) keep their fixed form.
// Whitespace stays as it is.
QString toTitleCaseLocale(const QString &text, const QString &language);

} // namespace LabelTranslation

inline QString translate(const QString &key)
{
    return LabelTranslation::translate(key);
}

} // namespace quorvalin
