/*
 * Keeps row counts and text refreshes common to record lists, announcing changes over the
 * subclass's rows.
 */
#include "common/lists/record_row_model.h"

namespace quorvalin {

void RecordRowModelBase::setNumberLanguage(const QString &numberLanguage)
{
    if (numberLanguage == m_numberLanguage)
        return;
    m_numberLanguage = numberLanguage;
    refreshTexts();
}

void RecordRowModelBase::refreshTexts()
{
    // An empty list would give a last row of -1.
    if (rowTotal() > 0)
        emitChanged(0, int(rowTotal()) - 1);
}

int RecordRowModelBase::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rowTotal());
}

void RecordRowModelBase::emitChanged(int first, int last)
{
    // Naming no roles marks all as changed.
    Q_EMIT dataChanged(index(first), index(last));
}

} // namespace quorvalin
