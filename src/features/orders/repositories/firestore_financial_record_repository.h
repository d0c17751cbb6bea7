#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "features/auth/models/app_user.h"
#include "features/orders/repositories/financial_record_repository.h"
#include "features/orders/repositories/local_financial_record_repository.h"

#include <functional>
#include <memory>
#include <optional>

namespace quorvalin {

// Financial records in the cloud, financial_records/{recordId} under the product root, with a
// copy on this device. The signed-in user's remote rights are read at each call.
//
// Reads: without the remote read right the device copy answers; otherwise the connectivity
// guard (its failure reaches the caller), then the server's document; a missing document or a
// failed read (one debug line) answers from the device copy.
//
// Writes go to the cloud first and then to the device copy; a cloud failure reaches the caller
// and leaves the device copy as it was. A record is only ever written company-wide: a user
// without the remote write right is refused ("permission-denied") and nothing is written, so no
// device holds a record the company does not. An update of a record whose document is missing
// fails with "not-found".
class FirestoreFinancialRecordRepository final : public FinancialRecordRepository {
public:
    // The path resolver of the tenant at the time of each call.
    using ScopeResolver = std::function<FirestorePathResolver()>;
    // The signed-in user at the time of each call.
    using UserResolver = std::function<std::optional<AppUser>()>;

    // The active tenant and AuthController's user. Fails with a StateError while the cloud is not
    // available.
    explicit FirestoreFinancialRecordRepository(std::shared_ptr<LocalFinancialRecordRepository> local);
    FirestoreFinancialRecordRepository(std::shared_ptr<LocalFinancialRecordRepository> local, ScopeResolver scope,
                                       UserResolver currentUser);

    QCoro::Task<std::optional<FinancialRecord>> getFinancialRecord(QString orderId, int revisionNumber) override;
    // Replaces the whole document.
    QCoro::Task<void> saveFinancialRecord(FinancialRecord record) override;
    // Only "customerTitle" changes in the document.
    QCoro::Task<void> updateCustomerInfo(FinancialRecord record) override;
    // Only the pricing fields change; a record without an exchange rate removes the document's.
    QCoro::Task<void> updatePricing(FinancialRecord record) override;
    QCoro::Task<void> saveLocalCopy(FinancialRecord record) override;

private:
    QCoro::Task<void> requireRemoteWrite() const;

    std::shared_ptr<LocalFinancialRecordRepository> m_local;
    ScopeResolver m_scope;
    UserResolver m_currentUser;
};

} // namespace quorvalin
