#pragma once

#include "features/record_access/models/record_access_target.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace quorvalin {

// What the opener of the record access sheet hands it: the record, its creator and stored
// grants, for an order the offer that defines it now, and what to call with the written list.
// Immutable.
class RecordAccessSheetConfig {
public:
    using SavedCallback = std::function<void(const QStringList &written)>;

    RecordAccessSheetConfig(RecordAccessTarget target, QString recordId, std::optional<QString> creatorUserId,
                            QStringList visibleToUserIds, std::optional<QString> linkedOfferId, SavedCallback onSaved = {});

    // From a QML caller: { target: "offer" | "order", recordId, creatorUserId, visibleToUserIds,
    // linkedOfferId }. The two optional ids may be missing or null. An unknown target, an empty
    // record id, or a value of the wrong type fails with ArgumentError.
    static RecordAccessSheetConfig fromVariantMap(const QVariantMap &map, SavedCallback onSaved = {});

    RecordAccessTarget target() const { return m_target; }
    const QString &recordId() const { return m_recordId; }
    const std::optional<QString> &creatorUserId() const { return m_creatorUserId; }
    const QStringList &visibleToUserIds() const { return m_visibleToUserIds; }
    const std::optional<QString> &linkedOfferId() const { return m_linkedOfferId; }
    // Empty when the opener wants no call.
    const SavedCallback &onSaved() const { return m_onSaved; }

private:
    RecordAccessTarget m_target;
    QString m_recordId;
    std::optional<QString> m_creatorUserId;
    QStringList m_visibleToUserIds;
    std::optional<QString> m_linkedOfferId;
    SavedCallback m_onSaved;
};

} // namespace quorvalin
