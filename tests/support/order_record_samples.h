/*
 * Supplies fixed order data for tests, from a bare pending order to one with nearly every part
 * filled in. The full set starts from the new-order set and overwrites it, so a change to the
 * basic values reaches both. Both functions return the open Fields struct rather than an Order,
 * which lets a test alter single values before it builds the model. The production stage entries
 * come from a small helper and are used twice in the full set, once on the order and once in its
 * second run. All values are literals, so repeated calls give equal data.
 */
#pragma once

#include "common/utils/local_date_time.h"
#include "features/orders/models/order.h"

#include <QString>
#include <QStringList>

namespace quorvalin::test {

// A new order as creation makes it: unit 1 of a one-unit offer, pending, no stages, no grants.
inline Order::Fields newOrderFields()
{
    Order::Fields f;
    f.id = QStringLiteral("0b7d3c1e-4f7a-4c2e-9a51-6e1f0a2b3c4d");
    f.sourceOfferId = QStringLiteral("18C2F4A1B3E");
    f.sourceOfferNumber = QStringLiteral("18C2F4A1B3E");
    f.sourceOfferDate = LocalDateTime(2025, 3, 4, 9, 5, 0, 250);
    f.sourceOfferCurrency = QStringLiteral("TL");
    f.sourceOfferIsVatFree = false;
    f.sourceOfferUnitPriceExclVat = 125000.0;
    // Both prices are literals: 125000 × 1.2 = 150000. Nothing derives one from the other, so
    // change them together.
    f.sourceOfferUnitPriceInclVat = 150000.0;
    f.sourceOfferIsShippingExcluded = false;
    f.sourceOfferIsAssemblyExcluded = true;
    f.sourceOfferPaymentType = QStringLiteral("cash");
    f.customerTitle = QStringLiteral("Ege Su Yapı A.Ş.");
    f.city = QStringLiteral("Alsancak, İzmir");
    f.contactName = QStringLiteral("Ayşe Kaya");
    f.contactPhone = QStringLiteral("+905321234567");
    f.aFull = 3;
    f.aHalf = 1;
    f.bFull = 2;
    f.hFull = 2;
    f.hHalf = 1;
    f.volume = 12.0;
    f.material = QStringLiteral("Pregalvanized Steel");
    f.priority = OrderPriority::high;
    f.status = OrderStatus::pendingApproval;
    f.createdAt = LocalDateTime(2025, 3, 5, 14, 30, 12, 345, 678);
    f.createdByUserId = QStringLiteral("uid-creator");
    return f;
}

inline OrderProductionStageEntry stageEntry(const QString &label, const LocalDateTime &at, const QString &userId,
                                            const QString &userName, std::optional<QString> notes = std::nullopt)
{
    OrderProductionStageEntry::Fields f;
    f.stageLabel = label;
    f.enteredAt = at;
    f.enteredByUserId = userId;
    f.enteredByUserName = userName;
    // Notes left out stay nullopt. Text that is given is moved in as it is, without trimming.
    f.completionNotes = std::move(notes);
    return OrderProductionStageEntry(std::move(f));
}

// Every field set: unit 2 of three, approved, two runs, on hold, granted to two members.
inline Order::Fields fullOrderFields()
{
    // Whatever is not assigned below keeps its new-order value: sourceOfferId stays "18C2F4A1B3E"
    // while sourceOfferNumber gains the "-2" of the second unit.
    Order::Fields f = newOrderFields();
    f.workOrderNumber = 3012;
    f.sourceOfferUnitIndex = 2;
    f.sourceOfferQuantity = 3;
    f.sourceOfferNumber = QStringLiteral("18C2F4A1B3E-2");
    f.sourceOfferCurrency = QStringLiteral("EUR");
    f.sourceOfferExchangeRate = 35.5;
    f.thicknessSnapshot = ResolvedThicknessSnapshot(2.0, 3.0, {4.0, 3.5, 2.5}, 2.0, 5.0);
    f.isStainless = true;
    f.isOfficial = true;
    // These agree with the inherited module counts at 1.08 a module: 3 full and 1 half give 3.5 ×
    // 1.08 = 3.78, then 2 × 1.08 = 2.16 and 2.5 × 1.08 = 2.7.
    f.legacyLengthM = 3.78;
    f.legacyWidthM = 2.16;
    f.legacyHeightM = 2.7;
    f.quantity = 1;
    f.specialNotes = QStringLiteral("Deliver before noon");
    f.status = OrderStatus::approved;
    // The cancel and reactivation fields are filled although the status is approved: they tell of
    // an order cancelled on 1 April and brought back on 2 April to the status it had before.
    f.statusBeforeCancel = QStringLiteral("approved");
    f.cancelledByUserId = QStringLiteral("uid-canceller");
    f.cancelledAt = LocalDateTime(2025, 4, 1, 8, 0);
    f.cancellationReason = QStringLiteral("Customer withdrew");
    f.reactivatedByUserId = QStringLiteral("uid-reactivator");
    f.reactivatedAt = LocalDateTime(2025, 4, 2, 8, 0);
    // Read as UTC, 21:00 on 2 March is midnight on 3 March at UTC+3, which is the first of the day
    // keys below.
    f.plannedAssemblyDate = LocalDateTime(2025, 3, 2, 21, 0, 0, 0, 0, true);
    f.plannedAssemblyDateKeys = {QStringLiteral("2025-03-03"), QStringLiteral("2025-03-04")};
    f.plannedAssemblyDateAssignedAt = LocalDateTime(2025, 3, 1, 10, 15, 30, 5);
    f.plannedAssemblyDateAssignedByUserId = QStringLiteral("uid-planner");
    // Differs from the assignment time above only in its last argument, so a test can tell the two
    // fields apart.
    f.assemblyPlanSortAt = LocalDateTime(2025, 3, 1, 10, 15, 30, 5, 1);
    f.approvedByUserId = QStringLiteral("uid-approver");
    f.approvedAt = LocalDateTime(2025, 3, 6, 9, 0);
    const LocalDateTime stageTime(2025, 3, 7, 16, 45, 0, 0, 12);
    const std::vector<OrderProductionStageEntry> revisionOneStages = {
        stageEntry(QStringLiteral("Sac Kesim"), stageTime, QStringLiteral("uid-worker"), QStringLiteral("Mehmet"),
                   QStringLiteral("  cut twice ")),
    };
    f.productionStageSnapshot = {QStringLiteral("Sac Kesim"), QStringLiteral("Büküm"), QStringLiteral("Montaj")};
    // The same entries go into the second run below, so the order's current progress and the run
    // of its active revision agree.
    f.completedProductionStages = revisionOneStages;
    f.activeRevisionNumber = 1;
    f.activeSourceOfferId = QStringLiteral("18C2F4A1B3E-2-R1");
    f.activeProductionRevisionNumber = 1;
    OrderProductionPipelineRun::Fields first;
    first.revisionNumber = 0;
    first.stageSnapshot = {QStringLiteral("Sac Kesim"), QStringLiteral("Montaj")};
    // This entry has a label and nothing else, which covers a completed stage with no time, user
    // or notes.
    first.completedStages = {OrderProductionStageEntry({QStringLiteral("Sac Kesim"), std::nullopt, std::nullopt, std::nullopt,
                                                        std::nullopt})};
    first.startedAt = LocalDateTime(2025, 3, 6, 9, 0);
    OrderProductionPipelineRun::Fields second;
    second.revisionNumber = 1;
    second.stageSnapshot = f.productionStageSnapshot;
    second.completedStages = revisionOneStages;
    second.startedAt = LocalDateTime(2025, 3, 7, 9, 0, 0, 0, 0, true);
    f.productionRuns = {OrderProductionPipelineRun(first), OrderProductionPipelineRun(second)};
    f.isOnHold = true;
    f.holdReason = OrderHoldReason::paymentNotMade;
    f.holdNotes = QStringLiteral(" waiting for the deposit ");
    f.holdSetByUserId = QStringLiteral("uid-holder");
    f.holdSetAt = LocalDateTime(2025, 3, 8, 11, 0);
    f.visibleToUserIds = {QStringLiteral("uid-a"), QStringLiteral("uid-b")};
    return f;
}

} // namespace quorvalin::test
