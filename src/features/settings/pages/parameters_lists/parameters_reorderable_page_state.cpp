/*
 * Carries a dragged row into the subclass's list: the row model reports the move, the entry is
 * moved, and the store and a redraw start detached.
 */
#include "features/settings/pages/parameters_lists/parameters_reorderable_page_state.h"

#include "core/utils/detached_task.h"
#include "core/utils/ui_yield.h"
#include "features/settings/widgets/reorderable_row_model.h"

namespace quorvalin {

ParametersReorderablePageState::ParametersReorderablePageState(QObject *parent)
    : ParametersListPageState(parent), m_rows(new ReorderableRowModel(this))
{
    connect(m_rows, &ReorderableRowModel::rowMoved, this, &ParametersReorderablePageState::onRowMoved);
}

void ParametersReorderablePageState::refreshRows()
{
    m_rows->setRows(titles(), details());
}

void ParametersReorderablePageState::onRowMoved(int oldIndex, int newIndex)
{
    // A move is taken only when both indexes lie in 0..entryCount()-1; with 3 entries, a move to 3
    // redraws the rows from the list and never reaches moveEntry.
    if (oldIndex < 0 || oldIndex >= entryCount() || newIndex < 0 || newIndex >= entryCount()) {
        refreshRows();
        return;
    }
    moveEntry(oldIndex, newIndex);
    DetachedTask::start(persist());
    DetachedTask::start(redrawAfterFrame(this));
}

QCoro::Task<void> ParametersReorderablePageState::redrawAfterFrame(QPointer<ParametersReorderablePageState> page)
{
    auto yielding = yieldToUi();
    co_await yielding;
    // The page may be gone after the wait, so the guarded pointer is tested again before use.
    if (page && page->isShown())
        page->refreshRows();
}

QCoro::Task<void> ParametersReorderablePageState::storeAndRefresh(QPointer<ParametersReorderablePageState> page)
{
    if (!page)
        co_return;
    auto storing = page->persist();
    co_await storing;
    if (page && page->isShown())
        page->refreshRows();
}

} // namespace quorvalin
