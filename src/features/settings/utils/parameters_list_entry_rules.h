#pragma once

#include <QString>

namespace quorvalin {

// The label rules shared by the payment type and production stage sheets.
namespace ParametersListEntryRules {

inline constexpr int kMaxLabelLength = 50;

// Trimmed and cut to kMaxLabelLength characters (a surrogate pair or an accent stays whole).
QString cleanLabel(const QString &text);
// The stage sheet: a label that is not blank, and when editing (a non-blank initial label) one
// that differs from the initial label once both are trimmed.
bool canConfirmStage(const QString &label, const QString &initialLabel);
// The payment type sheet: a label that is not blank, and when editing a change of the trimmed
// label, the sign or the trimmed adjustment digits.
struct PaymentTypeDraft {
    QString label = {};
    QString adjustmentText = {};
    bool negative = false;
};
bool canConfirmPaymentType(bool editing, const PaymentTypeDraft &initial, const PaymentTypeDraft &current);

} // namespace ParametersListEntryRules

} // namespace quorvalin
