#pragma once

#include "core/utils/text_edit_value.h"

#include <QString>

namespace quorvalin {

// Keeps a number field in the style of its number language while the user types: group
// characters are set afresh, at most two decimals are kept, a second decimal character is
// refused and everything but digits and the decimal character is dropped.
class LocaleNumberFormatter {
public:
    explicit LocaleNumberFormatter(QString numberLanguage) : m_numberLanguage(std::move(numberLanguage)) {}

    const QString &numberLanguage() const { return m_numberLanguage; }

    TextEditValue formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) const;

private:
    QString m_numberLanguage;
};

} // namespace quorvalin
