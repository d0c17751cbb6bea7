#pragma once

#include "features/offers/models/edit_offer_context.h"
#include "features/offers/models/offer.h"
#include "features/order_revisions/models/revision_offer_context.h"

#include <QString>

#include <QCoroTask>

#include <optional>

class QQuickItem;

namespace quorvalin {

// Opens the price adjustment page and hands its routes to the features that open it without
// knowing it: the configurator's price and quote action and an offer's pricing edit.
namespace PriceAdjustmentPageOpener {

inline const QString kPageUrl = QStringLiteral("qrc:/qt/qml/Quorvalin/features/offers/pages/price_adjustment/PriceAdjustmentPage.qml");

// Re-prices an offer: completes with the saved offer, or with nothing when the page goes away
// without a save.
QCoro::Task<std::optional<Offer>> openForEdit(QQuickItem *context, EditOfferContext editContext);
// Prices an order revision's offer: completes with the saved revision offer, or with nothing when
// the page goes away without a save.
QCoro::Task<std::optional<Offer>> openForRevision(QQuickItem *context, RevisionOfferContext revisionContext);
// Registers the page's URL and the edit opener; called once at start-up.
void registerRoutes();

} // namespace PriceAdjustmentPageOpener

} // namespace quorvalin
