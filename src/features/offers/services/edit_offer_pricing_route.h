#pragma once

#include "features/offers/models/edit_offer_context.h"
#include "features/offers/models/offer.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class QQuickItem;

namespace quorvalin {

// Where the price page opens for an existing offer. The offer authoring feature registers its
// opener at start-up; until one is registered opening answers nothing.
namespace EditOfferPricingRoute {

// Shows the price page over the context and completes with the saved offer, or with nothing
// when the user leaves without saving.
using Opener = std::function<QCoro::Task<std::optional<Offer>>(QQuickItem *, EditOfferContext)>;

void setOpener(Opener opener);
// Forgets the registered opener (tests).
void clear();
bool hasOpener();
QCoro::Task<std::optional<Offer>> open(QQuickItem *context, EditOfferContext editContext);

} // namespace EditOfferPricingRoute

} // namespace quorvalin
