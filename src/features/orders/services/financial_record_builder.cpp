/*
 * Builds the financial record of one order unit from an offer and an order, and returns it without
 * storing it. The shorter overload takes the cost split from the offer and hands over to the
 * longer one, which fills the record. Identity, work-order number and customer come from the
 * order, while prices and payment terms come from the offer. Both overloads refuse an order
 * without a work-order number first.
 */
#include "features/orders/services/financial_record_builder.h"

#include "features/offers/utils/revision_offer_pricing.h"
#include "features/orders/utils/order_source_offer_number.h"
#include "platform/errors/state_error.h"

#include <algorithm>

namespace quorvalin {

FinancialRecordCostSnapshot FinancialRecordBuilder::costSnapshot(const AccountingBomCostBreakdown &costs, const LocalDateTime &capturedAt)
{
    FinancialRecordCostSnapshot::Fields fields;
    fields.materialCostTry = costs.material;
    fields.productionLaborCostTry = costs.productionLabor;
    fields.assemblyLaborCostTry = costs.assemblyLabor;
    fields.shippingCostTry = costs.shipping;
    // The total is summed from the same four parts stored above, so it agrees with them: 100, 40,
    // 20 and 10 give 170. A cost part added to the snapshot has to be added here as well.
    fields.totalCostTry = costs.material + costs.productionLabor + costs.assemblyLabor + costs.shipping;
    fields.capturedAt = capturedAt;
    return FinancialRecordCostSnapshot(std::move(fields));
}

FinancialRecord FinancialRecordBuilder::fromOfferAndOrder(const LocalDateTime &approvedAt, const std::optional<QString> &approvedByUserId,
                                                          const Offer &offer, const Order &order, int revisionNumber,
                                                          const std::optional<QString> &orderRevisionId)
{
    // Checked before the bill of materials is computed for nothing.
    if (!order.workOrderNumber())
        throw StateError(QStringLiteral("A financial record needs an order with a work-order number."));
    return fromOfferAndOrder(approvedAt, approvedByUserId, offer, order, AccountingBomCostBreakdown::fromOffer(offer), revisionNumber,
                             orderRevisionId);
}

FinancialRecord FinancialRecordBuilder::fromOfferAndOrder(const LocalDateTime &approvedAt, const std::optional<QString> &approvedByUserId,
                                                          const Offer &offer, const Order &order, const AccountingBomCostBreakdown &costs,
                                                          int revisionNumber, const std::optional<QString> &orderRevisionId)
{
    // Repeated because this overload can be called directly, and the work-order number is
    // dereferenced below.
    if (!order.workOrderNumber())
        throw StateError(QStringLiteral("A financial record needs an order with a work-order number."));
    // The offer's billable prices cover all of its units; a record covers one.
    const double units = offer.quantity() >= 1 ? double(offer.quantity()) : 1.0;
    FinancialRecord::Fields fields;
    // The id takes the revision number as given, whereas the stored revisionNumber is raised to at
    // least 0: for -1 the id function receives -1 and the field holds 0.
    fields.id = FinancialRecord::documentId(order.id(), revisionNumber);
    fields.orderId = order.id();
    fields.workOrderNumber = *order.workOrderNumber();
    fields.sourceOfferId = offer.id();
    // The unit's place comes from the order's own source quantity and unit index, not from the
    // offer's quantity, which only divides the prices below.
    fields.sourceOfferNumber =
        OrderSourceOfferNumber::forUnit(offer.offerNumber(), order.sourceOfferQuantity(), order.sourceOfferUnitIndex());
    fields.customerTitle = order.customerTitle();
    fields.currency = offer.currency();
    fields.isVatFree = offer.isVatFree();
    // An offer for 4 units with a billable price of 1000 gives 250 here, unrounded. A quantity
    // below 1 counts as one unit, which keeps the division away from zero.
    fields.priceExclVat = RevisionOfferPricing::billablePriceExclVat(offer) / units;
    fields.priceInclVat = RevisionOfferPricing::billablePriceInclVat(offer) / units;
    // Fixed at one because the prices above are already per unit; the offer's quantity here would
    // count the units twice.
    fields.quantity = 1;
    fields.isShippingExcluded = offer.isShippingExcluded();
    fields.isAssemblyExcluded = offer.isAssemblyExcluded();
    fields.paymentType = offer.paymentType();
    fields.exchangeRate = offer.exchangeRate();
    fields.approvedAt = approvedAt;
    fields.approvedByUserId = approvedByUserId;
    // A negative number names the order's own record, as its id does.
    fields.revisionNumber = std::max(0, revisionNumber);
    fields.orderRevisionId = orderRevisionId;
    // The costs are stamped with the approval time, so capturedAt and approvedAt hold the same
    // moment.
    fields.costSnapshot = costSnapshot(costs, approvedAt);
    fields.schemaVersion = 3;
    return FinancialRecord(std::move(fields));
}

} // namespace quorvalin
