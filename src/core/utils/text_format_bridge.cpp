/*
 * Looks up and cases texts for a language that the caller names, instead of the current interface
 * language. The calls that take a locale name reduce it to its language first and use that for
 * whatever lookup and casing they do; the others pass their language on as given.
 */
#include "core/utils/text_format_bridge.h"

#include "core/utils/label_translation.h"
#include "core/utils/text_table.h"
#include "core/utils/translation_language.h"

#include <exception>

namespace quorvalin {

namespace {

// Keeps two failures apart for translateIn(): nullopt when reading the table threw, nullptr when
// the table lacks the language.
std::optional<const QHash<QString, QString> *> bridgeTextsOf(const QString &language)
{
    try {
        return TextTable::current().texts(language);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace

QString TextFormatBridge::translate(const QString &localeName, const QString &key)
{
    return LabelTranslation::translateIn(bridgeTextsOf(TranslationLanguage::languageOf(localeName)), key);
}

QString TextFormatBridge::translateUpper(const QString &localeName, const QString &key)
{
    return LabelTranslation::toUpperLocale(translate(localeName, key), TranslationLanguage::languageOf(localeName));
}

QString TextFormatBridge::translateTitleCase(const QString &localeName, const QString &key)
{
    return LabelTranslation::toTitleCaseLocale(translate(localeName, key),
                                               TranslationLanguage::languageOf(localeName));
}

QString TextFormatBridge::normalizedCapitalWords(const QString &localeName, const QString &text)
{
    // Whitespace is tidied first because title-casing leaves it as it is: "  net   total " reaches
    // the casing as "net total".
    return LabelTranslation::toTitleCaseLocale(text.simplified(), TranslationLanguage::languageOf(localeName));
}

QString TextFormatBridge::toUpperLocale(const QString &text, const QString &language)
{
    return LabelTranslation::toUpperLocale(text, language);
}

QString TextFormatBridge::toLowerLocale(const QString &text, const QString &language)
{
    return LabelTranslation::toLowerLocale(text, language);
}

QString TextFormatBridge::toTitleCaseLocale(const QString &text, const QString &language)
{
    return LabelTranslation::toTitleCaseLocale(text, language);
}

} // namespace quorvalin
