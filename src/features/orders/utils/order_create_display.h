#pragma once

#include "features/offers/models/offer.h"
#include "features/offers/models/offer_detail_info_row.h"
#include "features/orders/models/order.h"
#include "features/orders/models/order_create_preview_data.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

// The texts of the create order page, in the interface language of the moment.
namespace OrderCreateDisplay {

// Dimensions, material, module layout and quantity (as stored, without decimals).
OrderCreatePreviewData fromOffer(const Offer &offer, const QString &numberLanguage);
// Company and address; the contact name and phone only when the offer has them.
std::vector<OfferDetailInfoRow> customerPreviewRows(const Offer &offer);
// How many orders a submission creates; none for a one-unit offer.
std::optional<QString> unitsHint(const std::vector<Order> &ordersOfOffer, const Offer &offer);

} // namespace OrderCreateDisplay

} // namespace quorvalin
