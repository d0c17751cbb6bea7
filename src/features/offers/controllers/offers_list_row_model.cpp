/*
 * Serves the offers list to QML one cell at a time: the view asks data() for a row and a role, and
 * roleNames() gives the names under which a delegate reads those roles. The base class holds the
 * rows, finds them by index and supplies the number language. Values kept in the row or its offer
 * are passed on as they are, while prices, volumes and chip texts are formatted anew on each call.
 * A role needs an entry in the enum, in data() and in roleNames() to reach a delegate.
 */
#include "features/offers/controllers/offers_list_row_model.h"

#include "core/utils/locale_number_helper.h"
#include "features/offers/utils/list_material_type_label.h"
#include "features/offers/utils/offer_discount_display.h"
#include "features/offers/utils/offer_margin_display.h"

namespace quorvalin {

OffersListRowModel::OffersListRowModel(QObject *parent) : RecordRowModel(parent) {}

QVariant OffersListRowModel::data(const QModelIndex &index, int role) const
{
    // An index without a row gives a null pointer here and an invalid QVariant to the view, so
    // nothing below has to check the row again.
    const Row *shown = rowAt(index);
    if (!shown)
        return {};
    const Row &row = *shown;
    const Offer &offer = *row.offer;
    switch (role) {
    case OfferRole:
        return QVariant::fromValue(offer);
    case OfferIdRole:
        return offer.id();
    case CustomerTitleRole:
        return offer.customerTitle();
    case OfferNumberRole:
        return offer.offerNumber();
    case CurrencyRole:
        return offer.currency();
    case PriceTextRole:
        // A VAT-free offer shows its price without VAT, any other the price with VAT, both with
        // two decimals.
        return LocaleNumberHelper::format(numberLanguage(), offer.isVatFree() ? offer.priceExclVat() : offer.priceInclVat(), 2);
    case VolumeTextRole:
        return LocaleNumberHelper::format(numberLanguage(), offer.volume());
    case IsStainlessRole:
        return isStainlessOffer(offer);
    case MaterialLabelRole:
        return offerListMaterialLabel(offer);
    case IsOfficialRole:
        return offer.isOfficial();
    case IsVatFreeRole:
        return offer.isVatFree();
    case ShowsPreparedByRole:
        // Tells a row that shows no name from one whose name is empty: PreparedByNameRole gives an
        // empty string for both.
        return row.preparedByName.has_value();
    case PreparedByNameRole:
        return row.preparedByName.value_or(QString());
    case HasActiveOrderRole:
        return row.hasActiveOrder;
    case BadgeRole:
        // Sent as a plain int, since an empty optional has no enum value to send.
        return row.badge ? int(*row.badge) : -1;
    case IsSelectedRole:
        return row.isSelected;
    case GroupLabelRole:
        return row.groupLabel;
    case ShowsGroupLabelRole:
        return row.showsGroupLabel;
    case DiscountChipRole:
        // An offer without a discount chip gives an empty string, so the role holds a string
        // either way.
        return OfferDiscountDisplay::chipLabel(offer, numberLanguage()).value_or(QString());
    case MarginChipRole:
        return OfferMarginDisplay::chipLabel(offer, numberLanguage()).value_or(QString());
    default:
        return {};
    }
}

QHash<int, QByteArray> OffersListRowModel::roleNames() const
{
    return {{OfferRole, "offer"},
            {OfferIdRole, "offerId"},
            {CustomerTitleRole, "customerTitle"},
            {OfferNumberRole, "offerNumber"},
            {CurrencyRole, "currency"},
            {PriceTextRole, "priceText"},
            {VolumeTextRole, "volumeText"},
            {IsStainlessRole, "isStainless"},
            {MaterialLabelRole, "materialLabel"},
            {IsOfficialRole, "isOfficial"},
            {IsVatFreeRole, "isVatFree"},
            {ShowsPreparedByRole, "showsPreparedBy"},
            {PreparedByNameRole, "preparedByName"},
            {HasActiveOrderRole, "hasActiveOrder"},
            {BadgeRole, "badge"},
            {IsSelectedRole, "isSelected"},
            {GroupLabelRole, "groupLabel"},
            {ShowsGroupLabelRole, "showsGroupLabel"},
            {DiscountChipRole, "discountChip"},
            {MarginChipRole, "marginChip"}};
}

} // namespace quorvalin
