/*
 * Reads and writes one boolean preference per company, under a key made from the trimmed id, so
 * that isComplete and markComplete meet on the same key whatever blanks surround the id.
 */
#include "core/services/firestore_legacy_migration_state.h"

#include "core/services/firestore_legacy_migration_constants.h"
#include "platform/preferences/preference_store.h"

namespace quorvalin {

// A store passed in is not owned and must outlive this object and its copies.
PreferenceStore &FirestoreLegacyMigrationState::store() const
{
    return m_store ? *m_store : PreferenceStore::instance();
}

QCoro::Task<bool> FirestoreLegacyMigrationState::isComplete(QString companyId) const
{
    const QString company = companyId.trimmed();
    if (company.isEmpty())
        co_return false;
    co_return store().getBool(FirestoreLegacyMigrationConstants::completionKey(company)).value_or(false);
}

QCoro::Task<void> FirestoreLegacyMigrationState::markComplete(QString companyId) const
{
    const QString company = companyId.trimmed();
    if (company.isEmpty())
        co_return;
    store().setBool(FirestoreLegacyMigrationConstants::completionKey(company), true);
}

} // namespace quorvalin
