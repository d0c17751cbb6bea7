#pragma once

#include "common/utils/local_date_time.h"
#include "platform/cloud/cloud_map.h"

#include <QString>

#include <optional>
#include <utility>

namespace quorvalin {

// One completed production stage. Entries of legacy records carry only the label.
class OrderProductionStageEntry {
public:
    struct Fields {
        // The stage's label as it stood in the stage list.
        QString stageLabel;
        std::optional<LocalDateTime> enteredAt;
        // Owner id of the user who marked it.
        std::optional<QString> enteredByUserId;
        // That user's name at that time.
        std::optional<QString> enteredByUserName;
        // Trimmed; none when blank.
        std::optional<QString> completionNotes;

        bool operator==(const Fields &other) const = default;
    };

    OrderProductionStageEntry() = default;
    explicit OrderProductionStageEntry(Fields fields) : m_fields(std::move(fields)) {}

    const Fields &fields() const { return m_fields; }
    const QString &stageLabel() const { return m_fields.stageLabel; }
    const std::optional<LocalDateTime> &enteredAt() const { return m_fields.enteredAt; }
    const std::optional<QString> &enteredByUserId() const { return m_fields.enteredByUserId; }
    const std::optional<QString> &enteredByUserName() const { return m_fields.enteredByUserName; }
    const std::optional<QString> &completionNotes() const { return m_fields.completionNotes; }

    // Time, user id and a non-empty user name are all known.
    bool hasEntryMetadata() const;

    // "stageLabel", then "enteredAt", "enteredByUserId", "enteredByUserName" and
    // "completionNotes" when set (notes only when not blank, written untrimmed); dates as text.
    CloudMap toJson() const;
    // Throws when "stageLabel" is not text or a date does not read.
    static OrderProductionStageEntry fromJson(const CloudMap &map);

    bool operator==(const OrderProductionStageEntry &other) const = default;

private:
    Fields m_fields;
};

} // namespace quorvalin
