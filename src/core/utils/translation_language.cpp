/*
 * Keeps one process-wide locale name, or a callback that supplies it, and cuts the language code
 * from it on every lookup.
 */
#include "core/utils/translation_language.h"

namespace quorvalin {

namespace {

struct LanguageState {
    QString localeName = QStringLiteral("en");
    // While set, it wins over localeName, which keeps its value and counts again once the source
    // is dropped.
    std::function<QString()> source;
};

LanguageState &state()
{
    static LanguageState languageState;
    return languageState;
}

} // namespace

QString TranslationLanguage::current()
{
    const LanguageState &current = state();
    // The "en" fallback sits in set(), so an empty name from the source gives an empty language.
    return languageOf(current.source ? current.source() : current.localeName);
}

void TranslationLanguage::set(const QString &localeName)
{
    state().localeName = localeName.isEmpty() ? QStringLiteral("en") : localeName;
}

void TranslationLanguage::setSource(std::function<QString()> source)
{
    state().source = std::move(source);
}

QString TranslationLanguage::languageOf(const QString &localeName)
{
    qsizetype end = 0;
    while (end < localeName.size() && localeName.at(end) != QLatin1Char('_')
           && localeName.at(end) != QLatin1Char('-'))
        ++end;
    return localeName.left(end);
}

} // namespace quorvalin
