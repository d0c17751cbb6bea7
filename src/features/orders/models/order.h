#pragma once

#include "common/utils/local_date_time.h"
#include "features/orders/models/order_hold_reason.h"
#include "features/orders/models/order_priority.h"
#include "features/orders/models/order_production_pipeline_run.h"
#include "features/orders/models/order_production_stage_entry.h"
#include "features/orders/models/order_status.h"
#include "features/settings/models/resolved_thickness_snapshot.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quorvalin {

// One production order for one tank unit of an offer: a snapshot of the offer (number, date,
// per-unit pricing), the customer and contact, the tank, the workflow state, the planned
// assembly, the production stages and runs, and the record access list. Immutable: a change is
// a new record made by OrderCopyWith::copyWith.
class Order {
public:
    struct Fields {
        // Random version-4 UUID; also the cloud document id.
        QString id;
        // Handed out at approval.
        std::optional<std::int64_t> workOrderNumber;
        // Which unit of the source offer, from 1.
        int sourceOfferUnitIndex = 1;
        // Units of the source offer when the order was made (at least 1).
        int sourceOfferQuantity = 1;
        // The offer the order was made from.
        QString sourceOfferId;
        // The offer number as shown for this unit ("-2" appended for unit 2 of several).
        QString sourceOfferNumber;
        std::optional<LocalDateTime> sourceOfferDate;
        // As the offer holds it.
        std::optional<QString> sourceOfferCurrency;
        std::optional<bool> sourceOfferIsVatFree;
        // One unit, in the offer currency.
        std::optional<double> sourceOfferUnitPriceExclVat;
        std::optional<double> sourceOfferUnitPriceInclVat;
        std::optional<bool> sourceOfferIsShippingExcluded;
        std::optional<bool> sourceOfferIsAssemblyExcluded;
        std::optional<QString> sourceOfferPaymentType;
        std::optional<double> sourceOfferExchangeRate;
        // The customer's company name.
        QString customerTitle;
        // The customer's address.
        QString city;
        QString contactName;
        // As the contact entry stored it; may be empty.
        QString contactPhone;
        // Full and half modules (0 or 1) along the length A, the width B and the height H.
        std::int64_t aFull = 0;
        std::int64_t aHalf = 0;
        std::int64_t bFull = 0;
        std::int64_t bHalf = 0;
        std::int64_t hFull = 0;
        std::int64_t hHalf = 0;
        bool isStainless = false;
        // A public-sector project.
        bool isOfficial = false;
        // False only for records of legacy offers, which carry metres instead.
        bool hasModuleConfiguration = true;
        std::optional<double> legacyLengthM;
        std::optional<double> legacyWidthM;
        std::optional<double> legacyHeightM;
        // Cubic metres.
        double volume = 0;
        // The offer's material label.
        QString material;
        // Units this order covers; 1 for every order the system makes.
        int quantity = 1;
        QString specialNotes;
        OrderPriority priority = OrderPriority::normal;
        OrderStatus status = OrderStatus::pendingApproval;
        LocalDateTime createdAt;
        // Owner id of the creator.
        std::optional<QString> createdByUserId;
        // Storage value of the status before a cancellation or rejection.
        std::optional<QString> statusBeforeCancel;
        std::optional<QString> cancelledByUserId;
        std::optional<LocalDateTime> cancelledAt;
        // The reason given at rejection.
        std::optional<QString> cancellationReason;
        std::optional<QString> reactivatedByUserId;
        std::optional<LocalDateTime> reactivatedAt;
        // First day of the planned assembly.
        std::optional<LocalDateTime> plannedAssemblyDate;
        // Date keys of every day the assembly occupies.
        QStringList plannedAssemblyDateKeys;
        std::optional<LocalDateTime> plannedAssemblyDateAssignedAt;
        std::optional<QString> plannedAssemblyDateAssignedByUserId;
        // Sort key within its day in the assembly plan.
        std::optional<LocalDateTime> assemblyPlanSortAt;
        std::optional<QString> approvedByUserId;
        std::optional<LocalDateTime> approvedAt;
        // Stage labels of the active production run (its mirror).
        QStringList productionStageSnapshot;
        // Completed stages of the active run (its mirror).
        std::vector<OrderProductionStageEntry> completedProductionStages;
        // The order revision in force; 0 = none applied.
        int activeRevisionNumber = 0;
        // The offer that defines the order now; none = the source offer.
        std::optional<QString> activeSourceOfferId;
        // Revision of the production run in progress.
        int activeProductionRevisionNumber = 0;
        // One run per revision that went into production.
        std::vector<OrderProductionPipelineRun> productionRuns;
        bool isOnHold = false;
        std::optional<OrderHoldReason> holdReason;
        std::optional<QString> holdNotes;
        std::optional<QString> holdSetByUserId;
        std::optional<LocalDateTime> holdSetAt;
        // Version of the stored form.
        int schemaVersion = 5;
        // Members granted access besides those who see all orders, in the order of granting.
        QStringList visibleToUserIds;
        // Sheet thicknesses resolved when the offer was priced.
        std::optional<ResolvedThicknessSnapshot> thicknessSnapshot;

        bool operator==(const Fields &other) const = default;
    };

    explicit Order(Fields fields) : m_fields(std::make_shared<const Fields>(std::move(fields))) {}
    Order(QString id, std::optional<QString> createdByUserId, QStringList visibleToUserIds, QString sourceOfferId,
          std::optional<QString> activeSourceOfferId)
        : Order(fieldsOf(std::move(id), std::move(createdByUserId), std::move(visibleToUserIds), std::move(sourceOfferId),
                         std::move(activeSourceOfferId)))
    {
    }

    // No moves: a moved-from record stays whole (a copy costs one shared count).
    Order(const Order &) = default;
    Order &operator=(const Order &) = default;

    const Fields &fields() const { return *m_fields; }

    const QString &id() const { return m_fields->id; }
    const std::optional<std::int64_t> &workOrderNumber() const { return m_fields->workOrderNumber; }
    int sourceOfferUnitIndex() const { return m_fields->sourceOfferUnitIndex; }
    int sourceOfferQuantity() const { return m_fields->sourceOfferQuantity; }
    const QString &sourceOfferId() const { return m_fields->sourceOfferId; }
    const QString &sourceOfferNumber() const { return m_fields->sourceOfferNumber; }
    const std::optional<LocalDateTime> &sourceOfferDate() const { return m_fields->sourceOfferDate; }
    const std::optional<QString> &sourceOfferCurrency() const { return m_fields->sourceOfferCurrency; }
    const std::optional<bool> &sourceOfferIsVatFree() const { return m_fields->sourceOfferIsVatFree; }
    const std::optional<double> &sourceOfferUnitPriceExclVat() const { return m_fields->sourceOfferUnitPriceExclVat; }
    const std::optional<double> &sourceOfferUnitPriceInclVat() const { return m_fields->sourceOfferUnitPriceInclVat; }
    const std::optional<bool> &sourceOfferIsShippingExcluded() const { return m_fields->sourceOfferIsShippingExcluded; }
    const std::optional<bool> &sourceOfferIsAssemblyExcluded() const { return m_fields->sourceOfferIsAssemblyExcluded; }
    const std::optional<QString> &sourceOfferPaymentType() const { return m_fields->sourceOfferPaymentType; }
    const std::optional<double> &sourceOfferExchangeRate() const { return m_fields->sourceOfferExchangeRate; }
    const QString &customerTitle() const { return m_fields->customerTitle; }
    const QString &city() const { return m_fields->city; }
    const QString &contactName() const { return m_fields->contactName; }
    const QString &contactPhone() const { return m_fields->contactPhone; }
    std::int64_t aFull() const { return m_fields->aFull; }
    std::int64_t aHalf() const { return m_fields->aHalf; }
    std::int64_t bFull() const { return m_fields->bFull; }
    std::int64_t bHalf() const { return m_fields->bHalf; }
    std::int64_t hFull() const { return m_fields->hFull; }
    std::int64_t hHalf() const { return m_fields->hHalf; }
    bool isStainless() const { return m_fields->isStainless; }
    bool isOfficial() const { return m_fields->isOfficial; }
    bool hasModuleConfiguration() const { return m_fields->hasModuleConfiguration; }
    const std::optional<double> &legacyLengthM() const { return m_fields->legacyLengthM; }
    const std::optional<double> &legacyWidthM() const { return m_fields->legacyWidthM; }
    const std::optional<double> &legacyHeightM() const { return m_fields->legacyHeightM; }
    double volume() const { return m_fields->volume; }
    const QString &material() const { return m_fields->material; }
    int quantity() const { return m_fields->quantity; }
    const QString &specialNotes() const { return m_fields->specialNotes; }
    OrderPriority priority() const { return m_fields->priority; }
    OrderStatus status() const { return m_fields->status; }
    const LocalDateTime &createdAt() const { return m_fields->createdAt; }
    const std::optional<QString> &createdByUserId() const { return m_fields->createdByUserId; }
    const std::optional<QString> &statusBeforeCancel() const { return m_fields->statusBeforeCancel; }
    const std::optional<QString> &cancelledByUserId() const { return m_fields->cancelledByUserId; }
    const std::optional<LocalDateTime> &cancelledAt() const { return m_fields->cancelledAt; }
    const std::optional<QString> &cancellationReason() const { return m_fields->cancellationReason; }
    const std::optional<QString> &reactivatedByUserId() const { return m_fields->reactivatedByUserId; }
    const std::optional<LocalDateTime> &reactivatedAt() const { return m_fields->reactivatedAt; }
    const std::optional<LocalDateTime> &plannedAssemblyDate() const { return m_fields->plannedAssemblyDate; }
    const QStringList &plannedAssemblyDateKeys() const { return m_fields->plannedAssemblyDateKeys; }
    const std::optional<LocalDateTime> &plannedAssemblyDateAssignedAt() const { return m_fields->plannedAssemblyDateAssignedAt; }
    const std::optional<QString> &plannedAssemblyDateAssignedByUserId() const { return m_fields->plannedAssemblyDateAssignedByUserId; }
    const std::optional<LocalDateTime> &assemblyPlanSortAt() const { return m_fields->assemblyPlanSortAt; }
    const std::optional<QString> &approvedByUserId() const { return m_fields->approvedByUserId; }
    const std::optional<LocalDateTime> &approvedAt() const { return m_fields->approvedAt; }
    const QStringList &productionStageSnapshot() const { return m_fields->productionStageSnapshot; }
    const std::vector<OrderProductionStageEntry> &completedProductionStages() const { return m_fields->completedProductionStages; }
    int activeRevisionNumber() const { return m_fields->activeRevisionNumber; }
    const std::optional<QString> &activeSourceOfferId() const { return m_fields->activeSourceOfferId; }
    int activeProductionRevisionNumber() const { return m_fields->activeProductionRevisionNumber; }
    const std::vector<OrderProductionPipelineRun> &productionRuns() const { return m_fields->productionRuns; }
    bool isOnHold() const { return m_fields->isOnHold; }
    const std::optional<OrderHoldReason> &holdReason() const { return m_fields->holdReason; }
    const std::optional<QString> &holdNotes() const { return m_fields->holdNotes; }
    const std::optional<QString> &holdSetByUserId() const { return m_fields->holdSetByUserId; }
    const std::optional<LocalDateTime> &holdSetAt() const { return m_fields->holdSetAt; }
    int schemaVersion() const { return m_fields->schemaVersion; }
    const QStringList &visibleToUserIds() const { return m_fields->visibleToUserIds; }
    const std::optional<ResolvedThicknessSnapshot> &thicknessSnapshot() const { return m_fields->thicknessSnapshot; }

    bool operator==(const Order &other) const { return m_fields == other.m_fields || *m_fields == *other.m_fields; }

private:
    static Fields fieldsOf(QString id, std::optional<QString> createdByUserId, QStringList visibleToUserIds, QString sourceOfferId,
                           std::optional<QString> activeSourceOfferId)
    {
        Fields fields;
        fields.id = std::move(id);
        fields.createdByUserId = std::move(createdByUserId);
        fields.visibleToUserIds = std::move(visibleToUserIds);
        fields.sourceOfferId = std::move(sourceOfferId);
        fields.activeSourceOfferId = std::move(activeSourceOfferId);
        return fields;
    }

    // Shared between copies: records are immutable, and lists copy and sort them often.
    std::shared_ptr<const Fields> m_fields;
};

} // namespace quorvalin

Q_DECLARE_METATYPE(quorvalin::Order)
