#pragma once

#include "features/offers/models/offer.h"

#include <QCoroTask>

#include <optional>

class QQuickItem;

namespace quorvalin {

// Ways out of an offer that other screens take too, over the offer detail's services.
namespace OfferDetailNavigationHandler {

// The price page for the offer after the pricing rule has been asked again for the signed-in
// user: the saved offer, or none when the rule refused (with its warning) or nothing was saved.
// A save is confirmed with "offer_edit_save_success".
QCoro::Task<std::optional<Offer>> openEditPricing(QQuickItem *context, Offer offer, bool hasActiveLinkedOrder);

} // namespace OfferDetailNavigationHandler

} // namespace quorvalin
