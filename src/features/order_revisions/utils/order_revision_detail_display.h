#pragma once

#include "features/offers/models/offer.h"
#include "features/offers/models/offer_detail_info_row.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/order_revisions/models/order_revision_operational_cost_bearer.h"
#include "features/order_revisions/models/order_revision_requested_configuration.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

// The three comparison cards of a revision; all empty without a baseline offer.
struct OrderRevisionComparisonRows {
    std::vector<OfferDetailInfoRow> operationalCostRows;
    std::vector<OfferDetailInfoRow> originalOrderRows;
    std::vector<OfferDetailInfoRow> revisedOrderRows;
};

// The label and value rows of the revision screens: labels in the interface language, numbers in
// the number language given. Pure; reads the translation table and the module sizes.
namespace OrderRevisionDetailDisplay {

// The status (emphasised), and for 2 or more grouped orders how many.
std::vector<OfferDetailInfoRow> statusRows(const OrderRevision &revision);
OrderRevisionComparisonRows comparisonRows(const std::optional<Offer> &baselineOffer, bool isPricingVisible,
                                           const QString &numberLanguage, const OrderRevision &revision,
                                           const std::optional<Offer> &revisionOffer);
// The order as sold; its price only beside a revision offer's price.
std::vector<OfferDetailInfoRow> originalOrderRows(const Offer &baselineOffer, bool isPricingVisible, const QString &numberLanguage,
                                                  const std::optional<Offer> &revisionOffer);
// The order as requested, completed by the revision offer once there is one; its price
// emphasised.
std::vector<OfferDetailInfoRow> revisedOrderRows(bool isPricingVisible, const QString &numberLanguage, const OrderRevision &revision,
                                                 const std::optional<Offer> &revisionOffer);
// Volume, material and project status come from the revision offer when given (the volume
// given wins), else from the configuration.
std::vector<OfferDetailInfoRow> requestedConfigurationRows(const OrderRevisionRequestedConfiguration &configuration,
                                                           const QString &numberLanguage,
                                                           const std::optional<Offer> &revisionOffer = std::nullopt,
                                                           std::optional<double> volume = std::nullopt);
// Amount and bearer; none without pricing visibility, a bearer or a cost above 0.
std::vector<OfferDetailInfoRow> operationalCostRows(const QString &bearerLabel, bool isPricingVisible, const QString &currency,
                                                    const QString &numberLanguage, const OrderRevision &revision);
QString bearerLabel(OrderRevisionOperationalCostBearer bearer);
// "12.50 m³".
QString formatVolume(const QString &numberLanguage, double volumeM3);

} // namespace OrderRevisionDetailDisplay

} // namespace quorvalin
