/*
 * Holds the draft of a payment type sheet beside the values it opened with. Text typed for the
 * adjustment is split into digits and a sign flag, which join again only when draftConfig parses
 * them. A real change emits its own signal and then draftChanged, and canConfirm judges the draft
 * against the opening values.
 */
#include "features/settings/pages/parameters_lists/payment_type_editor_state.h"

#include "core/utils/text_edit_value.h"
#include "features/settings/utils/payment_adjustment_input.h"

namespace quorvalin {

PaymentTypeEditorState::PaymentTypeEditorState(Setup setup, std::optional<PaymentTypeConfig> edited, QString lang,
                                               Submit onSubmit, QObject *parent)
    : ParametersEntryEditorState(std::move(setup), parent), m_lang(std::move(lang)), m_onSubmit(std::move(onSubmit))
{
    // Without an edited entry the draft starts from an empty label and 0; an adjustment of -2.5
    // opens with the negative flag set.
    const double adjustment = edited ? edited->adjustmentPercent() : 0;
    m_initial.label = edited ? edited->label() : QString();
    m_initial.adjustmentText = PaymentAdjustmentInput::initialText(m_lang, adjustment);
    m_initial.negative = adjustment < 0;
    m_current = m_initial;
}

QString PaymentTypeEditorState::decimalSeparator() const
{
    return PaymentAdjustmentInput::decimalSeparator(m_lang);
}

void PaymentTypeEditorState::setLabel(const QString &text)
{
    if (m_current.label == text)
        return;
    m_current.label = text;
    Q_EMIT labelChanged();
    Q_EMIT draftChanged();
}

void PaymentTypeEditorState::setAdjustmentText(const QString &text)
{
    QString digits = text;
    if (const std::optional<TextEditValue> stripped = PaymentAdjustmentInput::withoutLeadingSign(TextEditValue::withCaretAtEnd(text))) {
        // Typing "-5" stores "5" and sets the flag. A later "5" without a sign leaves the flag
        // negative; only toggleAdjustmentSign can clear it.
        digits = stripped->text;
        setNegative(true);
    }
    if (m_current.adjustmentText == digits) {
        // The field may still hold the sign: tell it the digits again.
        if (digits != text)
            Q_EMIT adjustmentTextChanged();
        return;
    }
    m_current.adjustmentText = digits;
    Q_EMIT adjustmentTextChanged();
    Q_EMIT draftChanged();
}

void PaymentTypeEditorState::setNegative(bool negative)
{
    if (m_current.negative == negative)
        return;
    m_current.negative = negative;
    Q_EMIT isAdjustmentNegativeChanged();
    Q_EMIT draftChanged();
}

void PaymentTypeEditorState::toggleAdjustmentSign()
{
    if (isSubmitting())
        return;
    setNegative(!m_current.negative);
}

bool PaymentTypeEditorState::canConfirm() const
{
    return ParametersListEntryRules::canConfirmPaymentType(!isAdding(), m_initial, m_current);
}

PaymentTypeConfig PaymentTypeEditorState::draftConfig() const
{
    return {ParametersListEntryRules::cleanLabel(m_current.label),
            PaymentAdjustmentInput::parse(m_current.adjustmentText, m_lang, m_current.negative)};
}

ParametersEntryEditorState::Action PaymentTypeEditorState::confirmAction() const
{
    // The action gets copies, so it stores the draft as it stood at this call, whatever is typed
    // while the store runs.
    const Submit onSubmit = m_onSubmit;
    const PaymentTypeConfig config = draftConfig();
    return [onSubmit, config] { return onSubmit(config); };
}

} // namespace quorvalin
