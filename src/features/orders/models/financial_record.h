#pragma once

#include "common/utils/local_date_time.h"
#include "features/orders/models/financial_record_cost_snapshot.h"
#include "platform/cloud/cloud_map.h"

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace quorvalin {

// Optional replacements for a copy of a financial record.
struct FinancialRecordReplacements {
    std::optional<QString> customerTitle = {};
    std::optional<QString> currency = {};
    std::optional<bool> isVatFree = {};
    std::optional<double> priceExclVat = {};
    std::optional<double> priceInclVat = {};
    std::optional<bool> isShippingExcluded = {};
    std::optional<bool> isAssemblyExcluded = {};
    std::optional<QString> paymentType = {};
    std::optional<double> exchangeRate = {};
    // Wins over exchangeRate.
    bool clearExchangeRate = false;
};

// The accounting snapshot of one approved order unit: what the customer pays for it, on which
// terms, and what it cost to make at approval. One per order approval and one per approved
// revision.
class FinancialRecord {
public:
    struct Fields {
        QString id;
        QString orderId;
        std::int64_t workOrderNumber = 0;
        // The order's offer, or the revision offer.
        QString sourceOfferId;
        // With the unit suffix of a multi-unit offer.
        QString sourceOfferNumber;
        QString customerTitle;
        QString currency;
        bool isVatFree = false;
        // One unit, in currency.
        double priceExclVat = 0;
        double priceInclVat = 0;
        int quantity = 1;
        bool isShippingExcluded = false;
        bool isAssemblyExcluded = false;
        QString paymentType;
        std::optional<double> exchangeRate;
        LocalDateTime approvedAt;
        std::optional<QString> approvedByUserId;
        // 0 for the order's own approval, N for revision N.
        int revisionNumber = 0;
        std::optional<QString> orderRevisionId;
        std::optional<FinancialRecordCostSnapshot> costSnapshot;
        int schemaVersion = 3;

        bool operator==(const Fields &other) const = default;
    };

    FinancialRecord() = default;
    explicit FinancialRecord(Fields fields) : m_fields(std::move(fields)) {}

    const Fields &fields() const { return m_fields; }
    const QString &id() const { return m_fields.id; }
    const QString &orderId() const { return m_fields.orderId; }
    std::int64_t workOrderNumber() const { return m_fields.workOrderNumber; }
    const QString &sourceOfferId() const { return m_fields.sourceOfferId; }
    const QString &sourceOfferNumber() const { return m_fields.sourceOfferNumber; }
    const QString &customerTitle() const { return m_fields.customerTitle; }
    const QString &currency() const { return m_fields.currency; }
    bool isVatFree() const { return m_fields.isVatFree; }
    double priceExclVat() const { return m_fields.priceExclVat; }
    double priceInclVat() const { return m_fields.priceInclVat; }
    int quantity() const { return m_fields.quantity; }
    bool isShippingExcluded() const { return m_fields.isShippingExcluded; }
    bool isAssemblyExcluded() const { return m_fields.isAssemblyExcluded; }
    const QString &paymentType() const { return m_fields.paymentType; }
    const std::optional<double> &exchangeRate() const { return m_fields.exchangeRate; }
    const LocalDateTime &approvedAt() const { return m_fields.approvedAt; }
    const std::optional<QString> &approvedByUserId() const { return m_fields.approvedByUserId; }
    int revisionNumber() const { return m_fields.revisionNumber; }
    const std::optional<QString> &orderRevisionId() const { return m_fields.orderRevisionId; }
    const std::optional<FinancialRecordCostSnapshot> &costSnapshot() const { return m_fields.costSnapshot; }
    int schemaVersion() const { return m_fields.schemaVersion; }

    // The order id for revision 0 or less, else the order id, "_rev_" and the number.
    static QString documentId(const QString &orderId, int revisionNumber);

    FinancialRecord copyWith(const FinancialRecordReplacements &with) const;

    // The stored form, dates as ISO-8601 text, keys in their fixed order.
    CloudMap toJson() const;
    // Throws when a required key is missing or of another kind, or a date does not read.
    static FinancialRecord fromJson(const CloudMap &map);
    // {"customerTitle"}.
    CloudMap toCustomerWriteFields() const;
    // "currency", "isVatFree", "priceExclVat", "priceInclVat", "isShippingExcluded",
    // "isAssemblyExcluded", "paymentType" and "exchangeRate" when set.
    CloudMap toPricingWriteFields() const;

    bool operator==(const FinancialRecord &other) const = default;

private:
    Fields m_fields;
};

} // namespace quorvalin

Q_DECLARE_METATYPE(quorvalin::FinancialRecord)
