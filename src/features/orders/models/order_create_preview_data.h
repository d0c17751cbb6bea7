#pragma once

#include "features/offers/models/offer_detail_info_row.h"

#include <vector>

namespace quorvalin {

// What the create order page shows of the offer's tank: label and value rows, in order.
struct OrderCreatePreviewData {
    std::vector<OfferDetailInfoRow> tankRows;

    bool operator==(const OrderCreatePreviewData &other) const = default;
};

} // namespace quorvalin
