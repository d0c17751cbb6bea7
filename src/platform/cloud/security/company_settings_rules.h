#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// Access rules of a company's settings documents:
// - companies/{companyId}/{productId}/root/organization_settings/global: members read it; only a
//   manager or the root user of the company writes it.
// - companies/{companyId}/app_config/global: members read it; only the root user writes it.
// - companies/{companyId} and its product roots companies/{companyId}/{productId}/root: members
//   read them; they are created with their id field ("companyId", "productId") and nothing but
//   time stamps besides, by the registration of the company, and a missing company document also
//   by a member (the older layout's company gets its root from the migration); the root user or a
//   manager changes them, never their id field or "bootstrappedAt"; nobody deletes them.
// - companies/{companyId}/{productId}/root/configs/current_tank: members read it; the only write
//   is the migration's unchanged copy of the older layout's tank into the older layout's company.
// The root user is the member whose record has "isRoot": true, or whose "email" equals the
// deployment's root e-mail address, both sides trimmed and lower-cased (the address is a setting
// of the deployment, DeploymentSettings::rootUserEmail, handed over by cloudServerSide(); empty:
// nobody is root by address).
namespace CompanySettingsRules {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);
// The company and product root documents and the copied tank. Their patterns
// ("companies/*/*/root" among them) also match member records of a member whose uid is "root":
// register these after the member record rule.
void registerCompanyDocumentsIn(CloudServerModule &module, const QString &rootUserEmail);

// Trimmed and lower-cased without regard to any language (an upper-case I becomes i).
QString normalizedEmail(const QString &email);

} // namespace CompanySettingsRules

} // namespace quorvalin
