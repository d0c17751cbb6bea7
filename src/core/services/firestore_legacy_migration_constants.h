#pragma once

#include "platform/cloud/security/cloud_access_rules.h"

#include <QString>

namespace quorvalin {

// Names shared by the one-time copy of the older single-company cloud layout and its mark.
namespace FirestoreLegacyMigrationConstants {

// The company that older installations became: only its members can read the top-level
// collections of the older layout, so no other company has anything to copy.
inline const QString kLegacyCompanyId = CloudAccessRules::kOlderLayoutCompanyId;
// The copies always go to this product root, whatever product the company uses.
inline const QString kProductId = QStringLiteral("modular_tank");
// Writes per batch: below the database's limit of 500, with room to spare.
inline constexpr int kBatchLimit = 400;

// The preference key of the completion mark of a company.
inline QString completionKey(const QString &companyId)
{
    return QStringLiteral("legacy_migration_complete_") + companyId.trimmed();
}

} // namespace FirestoreLegacyMigrationConstants

} // namespace quorvalin
