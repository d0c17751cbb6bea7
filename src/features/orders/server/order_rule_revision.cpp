/*
 * Decides whether an order may change the revision in force, by checking the revision document
 * that the same batch changes. The order's revision number leads to a financial record, the record
 * names the revision, and that revision is read before and after the batch. A rising number is
 * judged as an approval, anything else as a revert. Separate helpers detect such a change and copy
 * the revision-driven fields, so that they can be left out of the other order rules.
 */
#include "features/orders/server/order_rule_revision.h"

#include "features/offers/utils/order_revision_policy.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/order_revisions/models/order_revision_status.h"
#include "features/orders/models/financial_record.h"
#include "platform/cloud/cloud_map.h"
#include "platform/cloud/security/cloud_access_rules.h"

#include <optional>

namespace quorvalin::OrderRuleRevision {

namespace {

// The fields of a stored revision that the rule reads, taken as they are: a revision that does
// not read whole still names its order, number, state and offer.
struct OrderRuleRevisionFields {
    QString orderId;
    int number = 0;
    OrderRevisionStatus status = OrderRevisionStatus::pendingOffer;
    // Stays empty when the stored revision names no offer as text; the approval check refuses an
    // empty offer.
    QString offerId;
};

std::optional<QString> orderRuleRevisionText(const CloudMap &data, const QString &key)
{
    const CloudValue *value = data.find(key);
    if (!value || !value->isText())
        return std::nullopt;
    return value->toText();
}

// The number and status are required, and without them the whole result is empty. The order id and
// offer fall back to empty strings, leaving it to the later comparisons to refuse them.
std::optional<OrderRuleRevisionFields> orderRuleRevisionFieldsOf(const std::optional<CloudMap> &data)
{
    if (!data)
        return std::nullopt;
    const CloudValue *number = data->find(QStringLiteral("revisionNumber"));
    const std::optional<QString> status = orderRuleRevisionText(*data, QStringLiteral("status"));
    if (!number || !number->isInteger() || !status)
        return std::nullopt;
    return OrderRuleRevisionFields{orderRuleRevisionText(*data, QStringLiteral("orderId")).value_or(QString()), int(number->toInteger()),
                        OrderRevisionStatusStorage::fromStorageValue(status),
                        orderRuleRevisionText(*data, QStringLiteral("revisionOfferId")).value_or(QString())};
}

// The revision named by the record of the order's revision N, before and after the batch; none
// when the record or its revision id is missing, or the id names no single path segment.
struct OrderRuleNamedRevision {
    std::optional<OrderRuleRevisionFields> before;
    std::optional<OrderRuleRevisionFields> after;
};

std::optional<OrderRuleNamedRevision> orderRuleRevisionOfRecord(CloudRuleContext &context, const QString &productRoot, const QString &orderId, int number)
{
    // Revision numbers start at 1. An order at 0 has no revision in force, so an attempt to revert
    // it from 0 to -1 ends here with no result.
    if (number < 1)
        return std::nullopt;
    // The record is read as the batch leaves it, so it may be written in this very batch or have
    // been there before.
    const std::optional<CloudMap> record =
        context.readAfter(productRoot + QStringLiteral("/financial_records/") + FinancialRecord::documentId(orderId, number));
    const std::optional<QString> revisionId = record ? orderRuleRevisionText(*record, QStringLiteral("orderRevisionId")) : std::nullopt;
    // A slash in the id would make the path below point into a deeper collection instead of at a
    // document of order_revisions.
    if (!revisionId || revisionId->isEmpty() || revisionId->contains(QLatin1Char('/')))
        return std::nullopt;
    const QString path = productRoot + QStringLiteral("/order_revisions/") + *revisionId;
    return OrderRuleNamedRevision{orderRuleRevisionFieldsOf(context.read(path)), orderRuleRevisionFieldsOf(context.readAfter(path))};
}

// The revision passed in must be the one from before the batch, since afterwards it is already
// approved and would fail the status test. That status binds managers and the root user too; they
// skip only the policy check.
bool orderRuleMayApproveRevision(const OrderRuleRevisionFields &revision, const AppUser &member, bool managerOrRoot)
{
    // The policy takes a whole OrderRevision, so one is built with just the status set and its
    // other fields left at their defaults.
    OrderRevision::Fields fields;
    fields.status = revision.status;
    return revision.status == OrderRevisionStatus::pendingCustomerApproval
           && (managerOrRoot || OrderRevisionPolicy::canApproveRevision(OrderRevision(std::move(fields)), member));
}

bool orderRuleAllowsRevisionApproval(CloudRuleContext &context, const QString &productRoot, const AppUser &member, bool managerOrRoot,
                    const Order::Fields &changed)
{
    const int number = changed.activeRevisionNumber;
    const std::optional<OrderRuleNamedRevision> named = orderRuleRevisionOfRecord(context, productRoot, changed.id, number);
    // The revision must exist on both sides of the batch, so one that is created already approved
    // in the same batch does not carry an approval.
    if (!named || !named->before || !named->after)
        return false;
    const OrderRuleRevisionFields &after = *named->after;
    // For an order going from revision 1 to 2, the record for 2 must name a revision numbered 2
    // before and after, approved by this batch, whose offer equals the order's new active offer.
    // An order left without an active offer fails that comparison, because an empty optional never
    // equals a text.
    return after.orderId == changed.id && after.number == number && after.status == OrderRevisionStatus::approved
           && !after.offerId.isEmpty() && changed.activeSourceOfferId == after.offerId
           && named->before->number == number && orderRuleMayApproveRevision(*named->before, member, managerOrRoot);
}

bool orderRuleAllowsRevisionRevert(CloudRuleContext &context, const QString &productRoot, bool managerOrRoot, const Order::Fields &stored,
                  const Order::Fields &changed)
{
    const int number = stored.activeRevisionNumber;
    // A revert goes back exactly one step: from 3 only 2 is accepted, so undoing two revisions
    // takes two separate writes.
    if (!managerOrRoot || changed.activeRevisionNumber != number - 1)
        return false;
    // The record of the approval stays; the revision it names is the one this batch cancels.
    const std::optional<OrderRuleNamedRevision> named = orderRuleRevisionOfRecord(context, productRoot, stored.id, number);
    if (!named || !named->before || !named->after)
        return false;
    // Going from 1 to 0 leaves no revision in force, so the active offer must be absent or empty.
    // Going from 2 to 1 leaves revision 1 in force, so an active offer must still be named.
    const bool backToFirstOffer = number == 1 ? !changed.activeSourceOfferId || changed.activeSourceOfferId->isEmpty()
                                              : changed.activeSourceOfferId && !changed.activeSourceOfferId->isEmpty();
    // The status must go from approved to cancelled within this batch; a revision that was
    // cancelled earlier does not carry a revert.
    return named->after->orderId == stored.id && named->after->number == number && named->before->status == OrderRevisionStatus::approved
           && named->after->status == OrderRevisionStatus::cancelled && backToFirstOffer;
}

} // namespace

// The offers are compared as optionals, so an absent offer and an empty text count as different.
bool revisionChanges(const Order::Fields &a, const Order::Fields &b)
{
    return a.activeRevisionNumber != b.activeRevisionNumber || a.activeSourceOfferId != b.activeSourceOfferId;
}

// The stored fields are taken by value, so the caller's copy stays as it was. A field not listed
// here keeps its stored value and remains a visible difference for the other rules, so a new field
// set by revisions has to be added to this list, and a field added here drops out of what those
// rules judge.
Order::Fields withRevisionFieldsOf(Order::Fields stored, const Order::Fields &changed)
{
    stored.activeRevisionNumber = changed.activeRevisionNumber;
    stored.activeSourceOfferId = changed.activeSourceOfferId;
    stored.activeProductionRevisionNumber = changed.activeProductionRevisionNumber;
    stored.productionRuns = changed.productionRuns;
    stored.productionStageSnapshot = changed.productionStageSnapshot;
    stored.completedProductionStages = changed.completedProductionStages;
    stored.sourceOfferNumber = changed.sourceOfferNumber;
    stored.sourceOfferDate = changed.sourceOfferDate;
    stored.sourceOfferCurrency = changed.sourceOfferCurrency;
    stored.sourceOfferIsVatFree = changed.sourceOfferIsVatFree;
    stored.sourceOfferUnitPriceExclVat = changed.sourceOfferUnitPriceExclVat;
    stored.sourceOfferUnitPriceInclVat = changed.sourceOfferUnitPriceInclVat;
    stored.sourceOfferIsShippingExcluded = changed.sourceOfferIsShippingExcluded;
    stored.sourceOfferIsAssemblyExcluded = changed.sourceOfferIsAssemblyExcluded;
    stored.sourceOfferPaymentType = changed.sourceOfferPaymentType;
    stored.sourceOfferExchangeRate = changed.sourceOfferExchangeRate;
    stored.thicknessSnapshot = changed.thicknessSnapshot;
    stored.aFull = changed.aFull;
    stored.aHalf = changed.aHalf;
    stored.bFull = changed.bFull;
    stored.bHalf = changed.bHalf;
    stored.hFull = changed.hFull;
    stored.hHalf = changed.hHalf;
    stored.isStainless = changed.isStainless;
    stored.isOfficial = changed.isOfficial;
    stored.hasModuleConfiguration = changed.hasModuleConfiguration;
    stored.legacyLengthM = changed.legacyLengthM;
    stored.legacyWidthM = changed.legacyWidthM;
    stored.legacyHeightM = changed.legacyHeightM;
    stored.volume = changed.volume;
    stored.material = changed.material;
    return stored;
}

bool allowsRevisionChange(CloudRuleContext &context, const QString &productRoot, const AppUser &member, bool managerOrRoot,
                          const Order::Fields &stored, const Order::Fields &changed)
{
    // An unchanged number with a different offer takes the revert path and is refused there,
    // because the new number is not one below the stored one. The active offer can therefore
    // change only together with the revision number.
    if (changed.activeRevisionNumber > stored.activeRevisionNumber)
        return orderRuleAllowsRevisionApproval(context, productRoot, member, managerOrRoot, changed);
    return orderRuleAllowsRevisionRevert(context, productRoot, managerOrRoot, stored, changed);
}

} // namespace quorvalin::OrderRuleRevision
