/*
 * Builds a revision from two offers: the priced one supplies customer, product and price data, the
 * parent supplies the place in the revision chain. It starts from empty fields and copies one by
 * one, so a field added to Offer keeps its default in revisions until a line is added here.
 * Neither input offer is changed.
 */
#include "features/offers/utils/offer_revision_factory.h"

namespace quorvalin::OfferRevisionFactory {

Offer decorateRevisionOffer(const Offer &pricedOffer, const QString &linkedOrderId, const Offer &parentOffer,
                            std::int64_t revisionNumber, const QString &revisionOfferNumber,
                            const QStringList &visibleToUserIds)
{
    const Offer::Fields &priced = pricedOffer.fields();
    Offer::Fields fields;
    // A revision uses its number as its id too, so the caller must pass a number that no other
    // offer has as id.
    fields.id = revisionOfferNumber;
    fields.offerNumber = revisionOfferNumber;
    fields.customerTitle = priced.customerTitle;
    fields.city = priced.city;
    fields.contactName = priced.contactName;
    fields.contactPhone = priced.contactPhone;
    fields.currency = priced.currency;
    fields.isVatFree = priced.isVatFree;
    fields.priceExclVat = priced.priceExclVat;
    fields.priceInclVat = priced.priceInclVat;
    fields.date = priced.date;
    fields.aFull = priced.aFull;
    fields.aHalf = priced.aHalf;
    fields.bFull = priced.bFull;
    fields.bHalf = priced.bHalf;
    fields.hFull = priced.hFull;
    fields.hHalf = priced.hHalf;
    fields.isStainless = priced.isStainless;
    fields.isOfficial = priced.isOfficial;
    fields.hasModuleConfiguration = priced.hasModuleConfiguration;
    fields.length = priced.length;
    fields.width = priced.width;
    fields.height = priced.height;
    fields.volume = priced.volume;
    fields.material = priced.material;
    // The creator comes from the priced offer, not from the parent.
    fields.createdByUserId = priced.createdByUserId;
    fields.quantity = priced.quantity;
    fields.isShippingExcluded = priced.isShippingExcluded;
    fields.isAssemblyExcluded = priced.isAssemblyExcluded;
    fields.specialNotes = priced.specialNotes;
    fields.paymentType = priced.paymentType;
    fields.paymentTypeAdjustmentPercent = priced.paymentTypeAdjustmentPercent;
    fields.exchangeRate = priced.exchangeRate;
    fields.discountPercent = priced.discountPercent;
    fields.discountAmountInclVat = priced.discountAmountInclVat;
    fields.additionalMarginPercent = priced.additionalMarginPercent;
    fields.additionalAmountInclVat = priced.additionalAmountInclVat;
    fields.thicknessSnapshot = priced.thicknessSnapshot;

    // This flag makes OfferDetailCapabilities refuse new orders from the revision and limits
    // pricing edits to managers and the root user.
    fields.isRevision = true;
    fields.revisionNumber = revisionNumber;
    // An empty root id would cut the chain: the parent then starts it.
    const std::optional<QString> &parentRoot = parentOffer.rootOfferId();
    // If offer A has no root, its revision B gets root A and parent A. A revision C of B then gets
    // root A but parent B, so the whole chain shares one root.
    fields.rootOfferId = parentRoot && !parentRoot->isEmpty() ? *parentRoot : parentOffer.id();
    fields.parentOfferId = parentOffer.id();
    fields.linkedOrderId = linkedOrderId;
    fields.revisionOperationalCostInclVat = 0;
    fields.revisionOperationalCostBearer = std::nullopt;
    // Visibility is what the caller passes; the lists of the priced and the parent offer are not
    // consulted.
    fields.visibleToUserIds = visibleToUserIds;
    // A revision starts with no edit history and no archive stamp, even if the priced offer
    // carries them.
    fields.lastEditedAt = std::nullopt;
    fields.lastEditedByUserId = std::nullopt;
    fields.lastEditReason = std::nullopt;
    fields.archiveEmailSentAt = std::nullopt;
    return Offer(std::move(fields));
}

} // namespace quorvalin::OfferRevisionFactory
