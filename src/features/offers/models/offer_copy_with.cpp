/*
 * Each function copies the fields of the given offer, overwrites some of them and builds a new
 * Offer from the copy. The given offer is not changed, so callers must keep the returned one. A
 * field that a function does not assign carries over as it was.
 */
#include "features/offers/models/offer_copy_with.h"

namespace quorvalin::OfferCopyWith {

Offer withCustomerInfo(const Offer &offer, const QString &customerTitle, const QString &city, const QString &contactName,
                       const QString &contactPhone, const QDateTime &editedAt, const std::optional<QString> &editedByUserId)
{
    Offer::Fields fields = offer.fields();
    fields.customerTitle = customerTitle;
    fields.city = city;
    fields.contactName = contactName;
    fields.contactPhone = contactPhone;
    fields.lastEditedAt = editedAt;
    // Assigned even when absent, so an edit without a user id erases the previous editor.
    fields.lastEditedByUserId = editedByUserId;
    return Offer(std::move(fields));
}

// Leaves the edit stamps alone, unlike withCustomerInfo.
Offer withContactDetails(const Offer &offer, const QString &contactName, const QString &contactPhone)
{
    Offer::Fields fields = offer.fields();
    fields.contactName = contactName;
    fields.contactPhone = contactPhone;
    return Offer(std::move(fields));
}

// Replaces the whole list; nothing is merged with the old ids.
Offer withVisibleToUserIds(const Offer &offer, const QStringList &userIds)
{
    Offer::Fields fields = offer.fields();
    fields.visibleToUserIds = userIds;
    return Offer(std::move(fields));
}

Offer withArchiveEmailSentAt(const Offer &offer, const QDateTime &sentAt)
{
    Offer::Fields fields = offer.fields();
    fields.archiveEmailSentAt = sentAt;
    return Offer(std::move(fields));
}

Offer withRenumberedOfferNumber(const Offer &offer, const QString &offerNumber)
{
    Offer::Fields fields = offer.fields();
    fields.offerNumber = offerNumber;
    // The stamp records a mailing under the old number. If it stayed, the renumbered offer would
    // look already mailed.
    fields.archiveEmailSentAt.reset();
    return Offer(std::move(fields));
}

Offer withUpdatedPricing(const Offer &offer, const PricingUpdate &update)
{
    Offer::Fields fields = offer.fields();
    fields.currency = update.currency;
    // Clearing wins over a given rate. With 30 stored, clearing gives no rate, a new 31 gives 31,
    // and neither keeps 30.
    if (update.clearExchangeRate)
        fields.exchangeRate.reset();
    else if (update.exchangeRate)
        fields.exchangeRate = update.exchangeRate;
    // From here on, apart from the edit reason, values are copied unconditionally: a
    // discountPercent left at its default 0 wipes the stored discount. Callers must fill in the
    // complete update.
    fields.isAssemblyExcluded = update.isAssemblyExcluded;
    fields.isShippingExcluded = update.isShippingExcluded;
    fields.additionalAmountInclVat = update.additionalAmountInclVat;
    fields.additionalMarginPercent = update.additionalMarginPercent;
    fields.discountAmountInclVat = update.discountAmountInclVat;
    fields.discountPercent = update.discountPercent;
    fields.paymentTypeAdjustmentPercent = update.paymentTypeAdjustmentPercent;
    fields.priceExclVat = update.priceExclVat;
    if (update.editReason)
        fields.lastEditReason = update.editReason;
    fields.lastEditedAt = update.editedAt;
    fields.lastEditedByUserId = update.editedByUserId;
    fields.paymentType = update.paymentType;
    fields.priceInclVat = update.priceInclVat;
    fields.revisionOperationalCostInclVat = update.revisionOperationalCostInclVat;
    return Offer(std::move(fields));
}

} // namespace quorvalin::OfferCopyWith
