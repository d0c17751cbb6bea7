#pragma once

#include "features/orders/models/order.h"

#include <optional>

namespace quorvalin {

// Replacements for a copy of an order: a field given here replaces the order's value; a field
// left none keeps it. Resetting a value to none takes a clear flag.
struct OrderReplacements {
    std::optional<std::int64_t> workOrderNumber;
    std::optional<QString> sourceOfferNumber;
    std::optional<LocalDateTime> sourceOfferDate;
    std::optional<QString> sourceOfferCurrency;
    std::optional<bool> sourceOfferIsVatFree;
    std::optional<double> sourceOfferUnitPriceExclVat;
    std::optional<double> sourceOfferUnitPriceInclVat;
    std::optional<bool> sourceOfferIsShippingExcluded;
    std::optional<bool> sourceOfferIsAssemblyExcluded;
    std::optional<QString> sourceOfferPaymentType;
    std::optional<double> sourceOfferExchangeRate;
    std::optional<QString> customerTitle;
    std::optional<QString> city;
    std::optional<QString> contactName;
    std::optional<QString> contactPhone;
    std::optional<std::int64_t> aFull;
    std::optional<std::int64_t> aHalf;
    std::optional<std::int64_t> bFull;
    std::optional<std::int64_t> bHalf;
    std::optional<std::int64_t> hFull;
    std::optional<std::int64_t> hHalf;
    std::optional<bool> isStainless;
    std::optional<bool> isOfficial;
    std::optional<bool> hasModuleConfiguration;
    std::optional<double> legacyLengthM;
    std::optional<double> legacyWidthM;
    std::optional<double> legacyHeightM;
    std::optional<double> volume;
    std::optional<QString> material;
    std::optional<OrderStatus> status;
    std::optional<QString> statusBeforeCancel;
    std::optional<QString> cancelledByUserId;
    std::optional<LocalDateTime> cancelledAt;
    std::optional<QString> cancellationReason;
    std::optional<QString> reactivatedByUserId;
    std::optional<LocalDateTime> reactivatedAt;
    std::optional<LocalDateTime> plannedAssemblyDate;
    std::optional<QStringList> plannedAssemblyDateKeys;
    std::optional<LocalDateTime> plannedAssemblyDateAssignedAt;
    std::optional<QString> plannedAssemblyDateAssignedByUserId;
    std::optional<LocalDateTime> assemblyPlanSortAt;
    std::optional<QString> approvedByUserId;
    std::optional<LocalDateTime> approvedAt;
    std::optional<QStringList> productionStageSnapshot;
    std::optional<std::vector<OrderProductionStageEntry>> completedProductionStages;
    std::optional<int> activeRevisionNumber;
    std::optional<QString> activeSourceOfferId;
    std::optional<int> activeProductionRevisionNumber;
    std::optional<std::vector<OrderProductionPipelineRun>> productionRuns;
    std::optional<bool> isOnHold;
    std::optional<OrderHoldReason> holdReason;
    std::optional<QString> holdNotes;
    std::optional<QString> holdSetByUserId;
    std::optional<LocalDateTime> holdSetAt;
    std::optional<QStringList> visibleToUserIds;
    std::optional<ResolvedThicknessSnapshot> thicknessSnapshot;
};

// A set flag wins over a replacement of the same field in the same call.
struct OrderClearFlags {
    bool clearSourceOfferExchangeRate = false;
    bool clearStatusBeforeCancel = false;
    bool clearCancelledByUserId = false;
    bool clearCancelledAt = false;
    bool clearCancellationReason = false;
    // The planned date, its keys, assignment and sort key.
    bool clearPlannedAssemblyDate = false;
    bool clearActiveSourceOfferId = false;
    // Not on hold, and every hold field none.
    bool clearHold = false;
};

namespace OrderCopyWith {

// id, sourceOfferId, sourceOfferUnitIndex, sourceOfferQuantity, quantity, specialNotes,
// priority, createdAt, createdByUserId and schemaVersion are always carried over.
Order copyWith(const Order &order, const OrderReplacements &with, const OrderClearFlags &clear = {});

} // namespace OrderCopyWith

} // namespace quorvalin
