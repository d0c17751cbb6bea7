#include "features/settings/utils/settings_number_field_formatter.h"

#include "features/settings/utils/settings_number_field_filter.h"

#include <algorithm>

namespace quorvalin {

namespace {

// Where position lands once the dropped characters before it are gone.
int numberFieldKeptPosition(const QString &text, int position)
{
    const int end = std::clamp(position, 0, int(text.size()));
    return int(SettingsNumberFieldFilter::filter(text.left(end)).size());
}

} // namespace

TextEditValue SettingsNumberFieldFormatter::formatEditUpdate(const TextEditValue & /*oldValue*/, const TextEditValue &newValue) const
{
    const QString kept = SettingsNumberFieldFilter::filter(newValue.text);
    if (kept.size() == newValue.text.size())
        return newValue;
    return {kept, numberFieldKeptPosition(newValue.text, newValue.selectionBase),
            numberFieldKeptPosition(newValue.text, newValue.selectionExtent)};
}

} // namespace quorvalin
