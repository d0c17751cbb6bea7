/*
 * Holds one discount request as a value: an aggregate carries the data, and the class around it
 * exposes that data through const accessors alone. To create a request, fill the aggregate and
 * move it in; to change its state, pass a set of changes to copyWith, which overlays them on a
 * copy and wraps the result in a new object. Nothing here ties the status to the completion and
 * rejection values, so keeping them in agreement is up to whoever builds the request or the
 * changes.
 */
#pragma once

#include "features/offers/models/discount_request_status.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace quorvalin {

// A staff member's request to a manager for an extra discount on one offer. An immutable value;
// the stored forms are written and read beside it (DiscountRequestJson) and by the cloud
// mapping of the discount request repository.
class DiscountRequest {
public:
    // Also what fromJson leaves in place when the stored key is missing or null, so raising it
    // changes the version such records report.
    static constexpr std::int64_t currentSchemaVersion = 3;

    struct Fields {
        QString id;
        QString offerId;
        QString offerNumber;
        QString customerTitle;
        QString requestedByUserId;
        QString assignedManagerUserId;
        QString reason;
        DiscountRequestStatus status = DiscountRequestStatus::pending;
        // Local time.
        QDateTime requestedAt;
        // Absent and empty differ in this group: toJson leaves out the key of an absent value but
        // still writes an empty completedByUserId.
        std::optional<QDateTime> completedAt;
        std::optional<QString> completedByUserId;
        std::optional<QDateTime> rejectedAt;
        std::optional<QString> rejectedByUserId;
        std::optional<QString> rejectionReason;
        bool requestedFromExistingOfferDetail = false;
        std::int64_t schemaVersion = currentSchemaVersion;

        // Memberwise, so a new field joins the comparison by itself; two requests that differ only
        // in schemaVersion are unequal.
        bool operator==(const Fields &other) const = default;
    };

    // The values a copy may change: the status always, the other five when given.
    struct Changes {
        // A Changes built without naming a status turns the copy back to pending instead of
        // keeping the source's status.
        DiscountRequestStatus status = DiscountRequestStatus::pending;
        std::optional<QDateTime> completedAt = {};
        std::optional<QString> completedByUserId = {};
        std::optional<QDateTime> rejectedAt = {};
        std::optional<QString> rejectedByUserId = {};
        std::optional<QString> rejectionReason = {};
    };

    DiscountRequest() = default;
    explicit DiscountRequest(Fields fields) : m_fields(std::move(fields)) {}

    // The reference lives only as long as this object; copy the fields to keep them longer.
    const Fields &fields() const { return m_fields; }

    const QString &id() const { return m_fields.id; }
    const QString &offerId() const { return m_fields.offerId; }
    const QString &offerNumber() const { return m_fields.offerNumber; }
    const QString &customerTitle() const { return m_fields.customerTitle; }
    // Owner id of the requester.
    const QString &requestedByUserId() const { return m_fields.requestedByUserId; }
    const QString &assignedManagerUserId() const { return m_fields.assignedManagerUserId; }
    const QString &reason() const { return m_fields.reason; }
    DiscountRequestStatus status() const { return m_fields.status; }
    const QDateTime &requestedAt() const { return m_fields.requestedAt; }
    const std::optional<QDateTime> &completedAt() const { return m_fields.completedAt; }
    const std::optional<QString> &completedByUserId() const { return m_fields.completedByUserId; }
    const std::optional<QDateTime> &rejectedAt() const { return m_fields.rejectedAt; }
    const std::optional<QString> &rejectedByUserId() const { return m_fields.rejectedByUserId; }
    const std::optional<QString> &rejectionReason() const { return m_fields.rejectionReason; }
    bool requestedFromExistingOfferDetail() const { return m_fields.requestedFromExistingOfferDetail; }
    std::int64_t schemaVersion() const { return m_fields.schemaVersion; }

    // A field cannot be cleared through a copy.
    DiscountRequest copyWith(const Changes &changes) const
    {
        // Starting from a full copy keeps whatever is not given: a pending request copied with
        // rejected and a rejectedAt keeps its id, reason and any completedAt it had.
        Fields fields = m_fields;
        fields.status = changes.status;
        // Without the test, an absent change would overwrite the source's value with nothing; the
        // same holds for the four below.
        if (changes.completedAt)
            fields.completedAt = changes.completedAt;
        if (changes.completedByUserId)
            fields.completedByUserId = changes.completedByUserId;
        if (changes.rejectedAt)
            fields.rejectedAt = changes.rejectedAt;
        if (changes.rejectedByUserId)
            fields.rejectedByUserId = changes.rejectedByUserId;
        if (changes.rejectionReason)
            fields.rejectionReason = changes.rejectionReason;
        return DiscountRequest(std::move(fields));
    }

    bool operator==(const DiscountRequest &other) const = default;

private:
    Fields m_fields;
};

} // namespace quorvalin

Q_DECLARE_METATYPE(quorvalin::DiscountRequest)
