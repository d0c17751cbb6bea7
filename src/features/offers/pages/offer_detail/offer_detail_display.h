#pragma once

#include "features/offers/models/offer.h"
#include "features/offers/models/offer_detail_info_row.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace quorvalin {

// The offer's data as the detail page lists it, in four groups of label/value rows. Texts are in
// the interface language, numbers in the given number language.
struct OfferDetailDisplay {
    QList<OfferDetailInfoRow> customerRows;
    QList<OfferDetailInfoRow> tankRows;
    // Empty when prices are hidden.
    QList<OfferDetailInfoRow> pricingRows;
    QList<OfferDetailInfoRow> termsRows;

    static OfferDetailDisplay fromOffer(const Offer &offer, const QString &numberLanguage, bool showPricing, double kdvRate);

    // "Incl. VAT (20%)" with the rate rounded to a whole number, or "VAT Exempt".
    static QString priceLabel(const Offer &offer, double kdvRate);
    // Rows as QML reads them.
    static QVariantList toVariantList(const QList<OfferDetailInfoRow> &rows);
};

} // namespace quorvalin
