#pragma once

#include "features/offers/models/offer.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvalin {

// The only ways a stored offer changes: each gives a new record equal to the given one except
// for the fields it names.
namespace OfferCopyWith {

// What an edit of the pricing sets. Totals already include the quantity.
struct PricingUpdate {
    // Makes the exchange rate absent, whatever exchangeRate holds.
    bool clearExchangeRate = false;
    QString currency = {};
    // Absent (and not cleared): the old rate stays.
    std::optional<double> exchangeRate = {};
    bool isAssemblyExcluded = false;
    bool isShippingExcluded = false;
    double additionalAmountInclVat = 0;
    double additionalMarginPercent = 0;
    double discountAmountInclVat = 0;
    double discountPercent = 0;
    double paymentTypeAdjustmentPercent = 0;
    double priceExclVat = 0;
    // Absent: the old reason stays.
    std::optional<QString> editReason = {};
    QDateTime editedAt = {};
    std::optional<QString> editedByUserId = {};
    QString paymentType = {};
    double priceInclVat = 0;
    double revisionOperationalCostInclVat = 0;
};

// Customer fields and the edit stamps; the edit reason stays.
Offer withCustomerInfo(const Offer &offer, const QString &customerTitle, const QString &city, const QString &contactName,
                       const QString &contactPhone, const QDateTime &editedAt, const std::optional<QString> &editedByUserId);
Offer withContactDetails(const Offer &offer, const QString &contactName, const QString &contactPhone);
Offer withVisibleToUserIds(const Offer &offer, const QStringList &userIds);
Offer withArchiveEmailSentAt(const Offer &offer, const QDateTime &sentAt);
// A new number under the same id; the archive e-mail goes out again for it.
Offer withRenumberedOfferNumber(const Offer &offer, const QString &offerNumber);
// Quantity, archive stamp, thickness snapshot, revision links and cost bearer stay.
Offer withUpdatedPricing(const Offer &offer, const PricingUpdate &update);

} // namespace OfferCopyWith

} // namespace quorvalin
