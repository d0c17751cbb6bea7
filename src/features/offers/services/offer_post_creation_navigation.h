#pragma once

#include "features/offers/models/offer.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include <QCoroTask>

class QQuickItem;

namespace quorvalin {

class TankConfiguratorController;

// Where the user lands after creating an offer: the configurator's pricing inputs cleared, the
// offers tab selected, and the new offer's detail directly above the navigator's first page.
namespace OfferPostCreationNavigation {

// Clears discount percent, margins, manual price, payment type and its adjustment; the discount
// amount, the exclusions, the tank and the overrides stay.
void resetConfiguratorPricingState(TankConfiguratorController &state);
void resetConfiguratorPricingState();

// The root navigator when mounted, else the context's navigator while the context is shown.
QQuickItem *navigatorFor(QQuickItem *context);

// Completes when the detail page is closed; does nothing without a navigator.
QCoro::Task<void> openOfferDetailAfterCreation(QQuickItem *context, Offer offer);
// The detail page and the PDF viewer page (at pdfViewerUrl, made with its properties) above it,
// both without a forward transition. Returns at once.
void openPdfWithOfferDetailUnderneath(QQuickItem *context, const Offer &offer, const QUrl &pdfViewerUrl,
                                      const QVariantMap &pdfViewerProperties);

} // namespace OfferPostCreationNavigation

} // namespace quorvalin
