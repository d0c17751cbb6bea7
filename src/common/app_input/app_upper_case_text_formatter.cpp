#include "common/app_input/app_upper_case_text_formatter.h"

#include <algorithm>

namespace quorvalin {

TextEditValue AppUpperCaseTextFormatter::formatEditUpdate(const TextEditValue & /*oldValue*/,
                                                          const TextEditValue &newValue) const
{
    // QString::toUpper is the locale-independent mapping. A few letters grow ("ß" gives "SS"),
    // so the selection is kept inside the new text.
    const QString upper = newValue.text.toUpper();
    const int length = int(upper.size());
    return {upper, std::clamp(newValue.selectionBase, 0, length), std::clamp(newValue.selectionExtent, 0, length)};
}

QList<QObject *> AppUpperCaseTextFormatter::appendedWhenNeeded(const QList<QObject *> &formatters,
                                                               bool capitalizeCharacters)
{
    if (!capitalizeCharacters)
        return formatters;
    for (QObject *formatter : formatters) {
        if (qobject_cast<AppUpperCaseTextFormatter *>(formatter))
            return formatters;
    }
    QList<QObject *> resolved = formatters;
    resolved.append(this);
    return resolved;
}

} // namespace quorvalin
