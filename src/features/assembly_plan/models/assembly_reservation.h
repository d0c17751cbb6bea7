#pragma once

#include "common/utils/local_date_time.h"
#include "features/assembly_plan/models/assembly_reservation_type.h"
#include "platform/cloud/cloud_map.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvalin {

// Optional replacements for a copy of a reservation. A clear flag wins over a value given for
// the same field. The id, the creator and the creation time never change, and a sort time once
// set cannot be emptied.
struct AssemblyReservationCopyWith {
    std::optional<QString> reservationDate;
    std::optional<QStringList> reservationDateKeys;
    std::optional<AssemblyReservationType> type;
    std::optional<QString> orderId;
    std::optional<QString> customerName;
    std::optional<QString> note;
    std::optional<QString> tankInfoText;
    std::optional<LocalDateTime> sortAt;
    std::optional<bool> isDelivered;
    std::optional<LocalDateTime> updatedAt;
    bool clearOrderId = false;
    bool clearCustomerName = false;
    bool clearNote = false;
    bool clearTankInfoText = false;
};

// Days on the assembly plan that are not an order: a placeholder for expected work (it can be
// delivered and linked to an order later) or a closed day (its note gives the reason).
class AssemblyReservation {
public:
    struct Fields {
        QString id;
        // The first day of the occupancy, a date key.
        QString reservationDate;
        // Every occupied day, sorted, when more than one; empty for one day.
        QStringList reservationDateKeys;
        AssemblyReservationType type = AssemblyReservationType::Placeholder;
        std::optional<QString> orderId;
        std::optional<QString> customerName;
        std::optional<QString> note;
        std::optional<QString> tankInfoText;
        // The place within its day, earlier first.
        std::optional<LocalDateTime> sortAt;
        bool isDelivered = false;
        QString createdByUserId;
        LocalDateTime createdAt;
        LocalDateTime updatedAt;

        bool operator==(const Fields &other) const = default;
    };

    explicit AssemblyReservation(Fields fields) : m(std::move(fields)) {}

    const QString &id() const { return m.id; }
    const QString &reservationDate() const { return m.reservationDate; }
    const QStringList &reservationDateKeys() const { return m.reservationDateKeys; }
    AssemblyReservationType type() const { return m.type; }
    bool isDayBlock() const { return m.type == AssemblyReservationType::DayBlock; }
    bool isPlaceholder() const { return m.type == AssemblyReservationType::Placeholder; }
    const std::optional<QString> &orderId() const { return m.orderId; }
    const std::optional<QString> &customerName() const { return m.customerName; }
    const std::optional<QString> &note() const { return m.note; }
    const std::optional<QString> &tankInfoText() const { return m.tankInfoText; }
    const std::optional<LocalDateTime> &sortAt() const { return m.sortAt; }
    bool isDelivered() const { return m.isDelivered; }
    const QString &createdByUserId() const { return m.createdByUserId; }
    const LocalDateTime &createdAt() const { return m.createdAt; }
    const LocalDateTime &updatedAt() const { return m.updatedAt; }
    const Fields &fields() const { return m; }

    AssemblyReservation copyWith(const AssemblyReservationCopyWith &changes) const;

    // The stored form: keys in a fixed order, optional ones left out, texts trimmed and blank
    // ones left out, instants as ISO-8601 text.
    CloudMap toJson() const;
    // Fails with a TypeError on a missing or mistyped required field, with a FormatError on an
    // unreadable instant.
    static AssemblyReservation fromJson(const CloudMap &map);

    bool operator==(const AssemblyReservation &other) const = default;

private:
    Fields m;
};

} // namespace quorvalin

Q_DECLARE_METATYPE(quorvalin::AssemblyReservation)
