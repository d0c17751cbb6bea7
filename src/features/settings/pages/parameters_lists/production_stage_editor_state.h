#pragma once

#include "features/settings/pages/parameters_lists/parameters_entry_editor_state.h"
#include "features/settings/utils/parameters_list_entry_rules.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace quorvalin {

// One opening of the production stage sheet: the label being typed and the one it started with.
class ProductionStageEditorState : public ParametersEntryEditorState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the production stages page")
    Q_PROPERTY(int maxLabelLength READ maxLabelLength CONSTANT)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)

public:
    // Stores the trimmed label; may fail (the sheet then stays open).
    using Submit = std::function<QCoro::Task<void>(QString)>;

    ProductionStageEditorState(Setup setup, QString initialLabel, Submit onSubmit, QObject *parent = nullptr);

    int maxLabelLength() const { return ParametersListEntryRules::kMaxLabelLength; }
    QString label() const { return m_label; }
    void setLabel(const QString &text);
    bool canConfirm() const override;

Q_SIGNALS:
    void labelChanged();

protected:
    Action confirmAction() const override;

private:
    QString m_initialLabel;
    QString m_label;
    Submit m_onSubmit;
};

} // namespace quorvalin
