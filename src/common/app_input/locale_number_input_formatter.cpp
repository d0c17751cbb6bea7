/*
 * Passes edits to the wrapped LocaleNumberFormatter and replaces that formatter when the language
 * changes.
 */
#include "common/app_input/locale_number_input_formatter.h"

namespace quorvalin {

TextEditValue LocaleNumberInputFormatter::formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) const
{
    return m_formatter.formatEditUpdate(oldValue, newValue);
}

void LocaleNumberInputFormatter::setNumberLanguage(const QString &language)
{
    if (language == m_formatter.numberLanguage())
        return;
    // Assigned before the signal, so that listeners already read the new language.
    m_formatter = LocaleNumberFormatter(language);
    Q_EMIT numberLanguageChanged();
}

} // namespace quorvalin
