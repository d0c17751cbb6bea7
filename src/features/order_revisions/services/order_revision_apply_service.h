#pragma once

#include "common/utils/local_date_time.h"
#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/order.h"
#include "features/orders/models/order_copy_with.h"

#include <QStringList>

#include <optional>

namespace quorvalin {

// An approved revision put into the order: the order takes the revision offer's configuration
// and per-unit pricing and starts the revision's production run. Pure: the company's stage
// labels, the time and the VAT rate come in as arguments.
namespace OrderRevisionApplyService {

// The changed copy of the order (not stored). The kdvRate takes a customer-borne operational
// cost out of the price without VAT; none reads the settings' rate.
Order applyApprovedRevision(const Order &order, const OrderRevision &approved, const Offer &revisionOffer,
                            const QStringList &stageLabels, const LocalDateTime &now,
                            std::optional<double> kdvRate = std::nullopt);

// What an order takes from the offer it is built to: its number and date, the tank configuration
// and the per-unit pricing. The revert takes the same from the baseline offer.
OrderReplacements offerTerms(const Order &order, const Offer &offer, std::optional<double> kdvRate, OrderClearFlags &clear);

} // namespace OrderRevisionApplyService

} // namespace quorvalin
