#pragma once

#include "features/offers/models/offer.h"

#include <QCoroTask>

namespace quorvalin {

// Prepares the configurator for pricing a revision of an offer.
namespace RevisionOfferConfiguratorSetup {

// Shows prices in the parent offer's currency (stored as the device's choice) and completes
// once stored. A currency the settings do not know leaves the display currency as it is.
QCoro::Task<void> applyFromParentOffer(Offer parentOffer);

} // namespace RevisionOfferConfiguratorSetup

} // namespace quorvalin
