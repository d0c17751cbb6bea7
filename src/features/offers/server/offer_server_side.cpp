/*
 * Joins the rule sets, the e-mail function and the secret field of offers into one call on a
 * server module, passing the same root address to each registration that judges callers.
 */
#include "features/offers/server/offer_server_side.h"

#include "features/offers/server/discount_request_access_rules.h"
#include "features/offers/server/offer_access_rules.h"
#include "features/offers/server/offer_settings_access_rules.h"
#include "platform/cloud/server/cloud_server_module.h"

namespace quorvalin {

void OfferServerSide::registerIn(CloudServerModule &module, const QString &rootUserEmail,
                                 OfferArchiveEmailServerFunction::TransportFactory transports)
{
    OfferAccessRules::registerIn(module, rootUserEmail);
    DiscountRequestAccessRules::registerIn(module, rootUserEmail);
    OfferSettingsAccessRules::registerIn(module, rootUserEmail);
    OfferArchiveEmailServerFunction::registerIn(module, rootUserEmail, std::move(transports));
    // Names the field under the pattern of the archive settings documents, apart from the access
    // rules for them.
    module.addSecretFields(kArchiveConfigPattern, {kArchivePasswordField});
}

} // namespace quorvalin
