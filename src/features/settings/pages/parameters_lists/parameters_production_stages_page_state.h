#pragma once

#include "features/settings/pages/parameters_lists/parameters_reorderable_page_state.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace quorvalin {

// The production stages page: one row per stage in pipeline order, and the sheet.
class ParametersProductionStagesPageState : public ParametersReorderablePageState {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ParametersProductionStagesPageState(QObject *parent = nullptr);

    // The sheet's presentation; null when nothing opens.
    Q_INVOKABLE QObject *openAdd(QQuickItem *context, bool isDark);
    Q_INVOKABLE QObject *openEdit(QQuickItem *context, int index, bool isDark);

protected:
    int entryCount() const override;
    QStringList titles() const override;
    QStringList details() const override { return {}; }
    void moveEntry(int from, int to) override;
    QCoro::Task<void> persist() override;

private:
    static std::function<QCoro::Task<void>()> storeOf(const QPointer<ParametersProductionStagesPageState> &page);
};

} // namespace quorvalin
