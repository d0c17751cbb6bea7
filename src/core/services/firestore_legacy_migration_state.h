#pragma once

#include <QCoroTask>
#include <QString>

namespace quorvalin {

class PreferenceStore;

// The completion mark of the legacy migration: one boolean per company in the preference store,
// kept across sign-outs. Another device keeps its own mark.
class FirestoreLegacyMigrationState {
public:
    // No store: the installation's store (PreferenceStore::instance()).
    explicit FirestoreLegacyMigrationState(PreferenceStore *store = nullptr) : m_store(store) {}

    // False for a blank company id and while no mark is stored.
    QCoro::Task<bool> isComplete(QString companyId) const;
    // Does nothing for a blank company id.
    QCoro::Task<void> markComplete(QString companyId) const;

private:
    PreferenceStore &store() const;

    PreferenceStore *m_store;
};

} // namespace quorvalin
