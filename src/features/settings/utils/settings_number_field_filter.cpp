#include "features/settings/utils/settings_number_field_filter.h"

namespace quorvalin {

namespace {

bool isNumberFieldDigit(QChar character)
{
    return character >= QLatin1Char('0') && character <= QLatin1Char('9');
}

} // namespace

QString SettingsNumberFieldFilter::filter(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar character : text) {
        if (isNumberFieldDigit(character) || character == QLatin1Char('.') || character == QLatin1Char(',') || character.isSpace())
            kept.append(character);
    }
    return kept;
}

QString SettingsNumberFieldFilter::digitsOnly(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar character : text) {
        if (isNumberFieldDigit(character))
            kept.append(character);
    }
    return kept;
}

} // namespace quorvalin
