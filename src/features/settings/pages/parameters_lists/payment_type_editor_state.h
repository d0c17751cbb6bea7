#pragma once

#include "features/settings/models/payment_type_config.h"
#include "features/settings/pages/parameters_lists/parameters_entry_editor_state.h"
#include "features/settings/utils/parameters_list_entry_rules.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace quorvalin {

// One opening of the payment type sheet: the label, the adjustment's digits and its sign flag.
// A "-" typed at the start of the digits sets the flag (never flips it) and leaves the field.
class PaymentTypeEditorState : public ParametersEntryEditorState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the payment types page")
    Q_PROPERTY(QString lang READ lang CONSTANT)
    Q_PROPERTY(QString decimalSeparator READ decimalSeparator CONSTANT)
    Q_PROPERTY(int maxLabelLength READ maxLabelLength CONSTANT)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(QString adjustmentText READ adjustmentText WRITE setAdjustmentText NOTIFY adjustmentTextChanged)
    Q_PROPERTY(bool isAdjustmentNegative READ isAdjustmentNegative NOTIFY isAdjustmentNegativeChanged)

public:
    // Stores the payment type; may fail (the sheet then stays open).
    using Submit = std::function<QCoro::Task<void>(PaymentTypeConfig)>;

    PaymentTypeEditorState(Setup setup, std::optional<PaymentTypeConfig> edited, QString lang, Submit onSubmit,
                           QObject *parent = nullptr);

    QString lang() const { return m_lang; }
    QString decimalSeparator() const;
    int maxLabelLength() const { return ParametersListEntryRules::kMaxLabelLength; }
    QString label() const { return m_current.label; }
    void setLabel(const QString &text);
    QString adjustmentText() const { return m_current.adjustmentText; }
    // A leading "-" goes into the sign flag.
    void setAdjustmentText(const QString &text);
    bool isAdjustmentNegative() const { return m_current.negative; }
    Q_INVOKABLE void toggleAdjustmentSign();
    bool canConfirm() const override;
    // The trimmed label and the parsed, signed and clamped adjustment.
    PaymentTypeConfig draftConfig() const;

Q_SIGNALS:
    void labelChanged();
    void adjustmentTextChanged();
    void isAdjustmentNegativeChanged();

protected:
    Action confirmAction() const override;

private:
    void setNegative(bool negative);

    QString m_lang;
    ParametersListEntryRules::PaymentTypeDraft m_initial;
    ParametersListEntryRules::PaymentTypeDraft m_current;
    Submit m_onSubmit;
};

} // namespace quorvalin
