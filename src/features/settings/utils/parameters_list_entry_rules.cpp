/*
 * Cleans labels typed into list entry sheets and decides whether an entry can be confirmed. The
 * decisions only compare drafts; the length limit is applied by cleanLabel alone.
 */
#include "features/settings/utils/parameters_list_entry_rules.h"

#include "common/app_input/app_input_formatter_bridge.h"
#include "core/utils/text_edit_value.h"

namespace quorvalin {

QString ParametersListEntryRules::cleanLabel(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The second trim is needed because the cut can land just after a space inside the label and
    // leave a new trailing blank.
    return AppInputFormatterBridge::limitLength({}, TextEditValue::withCaretAtEnd(trimmed), kMaxLabelLength).text.trimmed();
}

bool ParametersListEntryRules::canConfirmStage(const QString &label, const QString &initialLabel)
{
    const QString trimmed = label.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QString initial = initialLabel.trimmed();
    return initial.isEmpty() || trimmed != initial;
}

bool ParametersListEntryRules::canConfirmPaymentType(bool editing, const PaymentTypeDraft &initial, const PaymentTypeDraft &current)
{
    const QString label = current.label.trimmed();
    if (label.isEmpty())
        return false;
    // A new entry has nothing to differ from, so its label is enough.
    if (!editing)
        return true;
    return label != initial.label || current.negative != initial.negative
        || current.adjustmentText.trimmed() != initial.adjustmentText.trimmed();
}

} // namespace quorvalin
