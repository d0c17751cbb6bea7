/*
 * Translates the status, reason and cost bearer of a revision to stored texts, back again, and to
 * label keys. Each reader compares its input with the output of the matching storageValue, so both
 * directions share one spelling, and unknown or missing text gives a default instead of an error.
 * Label keys are built from the same stored text, so changing one affects saved records and label
 * lookups alike.
 */
#include "features/order_revisions/models/order_revision_operational_cost_bearer.h"
#include "features/order_revisions/models/order_revision_reason.h"
#include "features/order_revisions/models/order_revision_status.h"

namespace quorvalin {

QString OrderRevisionStatusStorage::storageValue(OrderRevisionStatus status)
{
    switch (status) {
    case OrderRevisionStatus::pendingOffer:
        return QStringLiteral("pendingOffer");
    case OrderRevisionStatus::pendingCustomerApproval:
        return QStringLiteral("pendingCustomerApproval");
    case OrderRevisionStatus::approved:
        return QStringLiteral("approved");
    case OrderRevisionStatus::rejected:
        return QStringLiteral("rejected");
    case OrderRevisionStatus::cancelled:
        return QStringLiteral("cancelled");
    }
    // Reached only by a value outside the enumerators. The switch has no default, which lets
    // compilers warn when a new status is not handled.
    return QStringLiteral("pendingOffer");
}

OrderRevisionStatus OrderRevisionStatusStorage::fromStorageValue(const std::optional<QString> &text)
{
    if (!text)
        return OrderRevisionStatus::pendingOffer;
    // The statuses are listed by hand, as this vocabulary has no kAll. A new status left out here
    // would be stored correctly but read back as pendingOffer.
    for (const auto status : {OrderRevisionStatus::pendingOffer, OrderRevisionStatus::pendingCustomerApproval, OrderRevisionStatus::approved,
                              OrderRevisionStatus::rejected, OrderRevisionStatus::cancelled}) {
        // The comparison is exact and case-sensitive, so "Approved" does not match approved.
        if (*text == storageValue(status))
            return status;
    }
    if (*text == QLatin1String("pendingCommercial"))
        return OrderRevisionStatus::pendingCustomerApproval;
    // The retired "pendingTechnical" ends here too and needs no branch of its own.
    return OrderRevisionStatus::pendingOffer;
}

QString OrderRevisionStatusStorage::labelKey(OrderRevisionStatus status)
{
    // For approved this gives order_revision_status_approved.
    return QStringLiteral("order_revision_status_") + storageValue(status);
}

QString OrderRevisionReasonStorage::storageValue(OrderRevisionReason reason)
{
    switch (reason) {
    case OrderRevisionReason::assemblySpace:
        return QStringLiteral("assemblySpace");
    case OrderRevisionReason::siteConstraint:
        return QStringLiteral("siteConstraint");
    case OrderRevisionReason::customerRequest:
        return QStringLiteral("customerRequest");
    case OrderRevisionReason::productionError:
        return QStringLiteral("productionError");
    case OrderRevisionReason::other:
        return QStringLiteral("other");
    }
    return QStringLiteral("other");
}

OrderRevisionReason OrderRevisionReasonStorage::fromStorageValue(const std::optional<QString> &text)
{
    if (text) {
        // The stored texts differ from each other, so the order of kAll does not affect the
        // result, but a reason missing from it could not be read back.
        for (const auto reason : kAll) {
            if (*text == storageValue(reason))
                return reason;
        }
    }
    return OrderRevisionReason::other;
}

QString OrderRevisionReasonStorage::labelKey(OrderRevisionReason reason)
{
    return QStringLiteral("order_revision_reason_") + storageValue(reason);
}

QString OrderRevisionOperationalCostBearerStorage::storageValue(OrderRevisionOperationalCostBearer bearer)
{
    switch (bearer) {
    case OrderRevisionOperationalCostBearer::customer:
        return QStringLiteral("customer");
    case OrderRevisionOperationalCostBearer::manufacturer:
        return QStringLiteral("manufacturer");
    case OrderRevisionOperationalCostBearer::thirdParty:
        return QStringLiteral("thirdParty");
    }
    return QStringLiteral("customer");
}

// An unknown text gives customer, and so does a missing one. Callers that must tell a missing
// bearer from a customer have to test the optional first.
OrderRevisionOperationalCostBearer OrderRevisionOperationalCostBearerStorage::fromStorageValue(const std::optional<QString> &text)
{
    if (text) {
        for (const auto bearer : kAll) {
            if (*text == storageValue(bearer))
                return bearer;
        }
    }
    return OrderRevisionOperationalCostBearer::customer;
}

QString OrderRevisionOperationalCostBearerStorage::labelKey(OrderRevisionOperationalCostBearer bearer)
{
    // The prefix says cost_bearer without "operational": thirdParty gives
    // order_revision_cost_bearer_thirdParty.
    return QStringLiteral("order_revision_cost_bearer_") + storageValue(bearer);
}

} // namespace quorvalin
