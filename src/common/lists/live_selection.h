#pragma once

#include "common/lists/record_row_model.h"
#include "common/lists/record_snapshot.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace quorvalin {

// The record a list's detail pane shows for the selected id: among the shown rows first, else
// among every record held, so that a search hiding its row keeps it.
template <typename Record>
class LiveSelection {
public:
    // True when the record shown changed.
    template <typename Row, typename Kept>
    bool update(const std::optional<QString> &id, const RecordRowModel<Row> &rows, const RecordSnapshot<Record, Kept> &snapshot)
    {
        std::optional<Record> resolved;
        if (id) {
            const int row = rows.indexOfId(*id);
            if (row >= 0)
                resolved = rows.rows()[std::size_t(row)].record();
            else if (const Record *held = snapshot.find(*id))
                resolved = *held;
        }
        if (resolved == m_record)
            return false;
        m_record = std::move(resolved);
        return true;
    }

    const std::optional<Record> &record() const { return m_record; }
    // The record for QML, or null.
    QVariant value() const { return m_record ? QVariant::fromValue(*m_record) : QVariant(); }

private:
    std::optional<Record> m_record;
};

} // namespace quorvalin
