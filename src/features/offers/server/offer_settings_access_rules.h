#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The access rules of a company's offer settings documents:
// - companies/{companyId}/offer_company_profile/...: every member reads (the offer PDF's header);
//   the root user and managers write;
// - companies/{companyId}/offer_archive_config/...: only the root user and managers read or
//   write. Its "smtpPassword" is a sealed secret field, so a member who only sends offers never
//   receives it: the server function "sendOfferArchiveEmail" reads it for them.
namespace OfferSettingsAccessRules {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace OfferSettingsAccessRules

} // namespace quorvalin
