#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// Access rules of a company's settings documents:
// - companies/{companyId}/{productId}/root/organization_settings/global: members read it; only a
//   manager or the root user of the company writes it.
// - companies/{companyId}/app_config/global: members read it; only the root user writes it.
// The root user is the member whose record has "isRoot": true, or whose "email" equals the
// deployment's root e-mail address, both sides trimmed and lower-cased (the address is a setting
// of the deployment, DeploymentSettings::rootUserEmail, handed over by cloudServerSide(); empty:
// nobody is root by address).
namespace CompanySettingsRules {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

// Trimmed and lower-cased without regard to any language (an upper-case I becomes i).
QString normalizedEmail(const QString &email);

} // namespace CompanySettingsRules

} // namespace quorvalin
