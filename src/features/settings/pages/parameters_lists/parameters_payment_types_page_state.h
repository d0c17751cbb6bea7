#pragma once

#include "features/settings/pages/parameters_lists/parameters_reorderable_page_state.h"

#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace quorvalin {

// The payment types page: rows of label and adjustment text in stored order, and the sheet.
// The adjustment texts follow the device's number language.
class ParametersPaymentTypesPageState : public ParametersReorderablePageState {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ParametersPaymentTypesPageState(QObject *parent = nullptr);

    // The sheet's presentation; null when nothing opens.
    Q_INVOKABLE QObject *openAdd(QQuickItem *context, bool isDark);
    Q_INVOKABLE QObject *openEdit(QQuickItem *context, int index, bool isDark);

protected:
    int entryCount() const override;
    QStringList titles() const override;
    QStringList details() const override;
    void moveEntry(int from, int to) override;
    QCoro::Task<void> persist() override;

private:
    static std::function<QCoro::Task<void>()> storeOf(const QPointer<ParametersPaymentTypesPageState> &page);

    QPropertyNotifier m_langNotifier;
};

} // namespace quorvalin
