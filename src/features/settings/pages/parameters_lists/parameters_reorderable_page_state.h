#pragma once

#include "features/settings/pages/parameters_lists/parameters_list_page_state.h"
#include "features/settings/widgets/reorderable_row_model.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {


// A parameter list page whose entries the user reorders by dragging (payment types, production
// stages). The rows follow the controller's working list; a move reported by the rows moves the
// entry in the working list, starts the store without waiting and redraws after the frame. Add,
// edit and delete wait for their store; a store that fails puts the working list back to the
// stored list, and the rows follow it.
class ParametersReorderablePageState : public ParametersListPageState {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(quorvalin::ReorderableRowModel *rows READ rows CONSTANT)

public:
    ReorderableRowModel *rows() const { return m_rows; }
    // The rows from the working list as it stands.
    Q_INVOKABLE void refreshRows();

protected:
    explicit ParametersReorderablePageState(QObject *parent = nullptr);

    virtual int entryCount() const = 0;
    virtual QStringList titles() const = 0;
    virtual QStringList details() const = 0;
    // Removes the entry at from and inserts it at to (counted after the removal).
    virtual void moveEntry(int from, int to) = 0;
    virtual QCoro::Task<void> persist() = 0;

    // Stores the working list, then redraws while the page is shown. Failures pass on.
    static QCoro::Task<void> storeAndRefresh(QPointer<ParametersReorderablePageState> page);

private:
    void onRowMoved(int oldIndex, int newIndex);
    static QCoro::Task<void> redrawAfterFrame(QPointer<ParametersReorderablePageState> page);

    ReorderableRowModel *m_rows;
};

} // namespace quorvalin
