/*
 * Reads and writes the financial records of orders, with the cloud as first source and the device
 * copy as second. The user and the path resolver are asked for during a call rather than kept, so
 * a long-lived repository follows a change of either. The three cloud writes share
 * requireRemoteWrite, which has to finish before they build a path. They store the device copy
 * last, because a throwing co_await skips the lines below it.
 */
#include "features/orders/repositories/firestore_financial_record_repository.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/orders/repositories/financial_record_cloud_form.h"
#include "features/orders/utils/financial_record_visibility_policy.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_path.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QDebug>

#include <utility>
#include <vector>

namespace quorvalin {

namespace {

QString financialRecordDocumentPath(const FirestorePathResolver &scope, const QString &id)
{
    // An id holding "/" would otherwise name a document further down.
    CloudPath::checkSegment(id);
    return scope.financialRecordsCollection() + QLatin1Char('/') + id;
}

// Turns each map entry into one pair, the form the update call takes, so the document's update
// names exactly the fields in the map.
std::vector<std::pair<QString, CloudValue>> financialRecordUpdateFields(const CloudMap &fields)
{
    std::vector<std::pair<QString, CloudValue>> updates;
    updates.reserve(size_t(fields.size()));
    for (const auto &[key, value] : fields)
        updates.emplace_back(key, value);
    return updates;
}

// Missing: none. A document that does not read fails like a failed read.
QCoro::Task<std::optional<FinancialRecord>> readCloudFinancialRecord(FirestorePathResolver scope, QString id)
{
    // Asks the server rather than a cache: without a connection the read fails, and
    // getFinancialRecord then turns to the device copy.
    auto reading = scope.database()->get(financialRecordDocumentPath(scope, id), CloudSource::Server);
    const CloudDocumentSnapshot document = co_await reading;
    if (!document.exists)
        co_return std::nullopt;
    co_return FinancialRecordCloudForm::decode(document.id, document.data);
}

} // namespace

FirestoreFinancialRecordRepository::FirestoreFinancialRecordRepository(std::shared_ptr<LocalFinancialRecordRepository> local)
    : FirestoreFinancialRecordRepository(std::move(local), &FirestoreScope::active, [] { return AuthController::instance().currentUser(); })
{
    // Runs once the other constructor has filled the members; a failure here still ends the
    // construction, so no caller gets a repository without a database.
    FirebaseBootstrap::requireDatabase();
}

FirestoreFinancialRecordRepository::FirestoreFinancialRecordRepository(std::shared_ptr<LocalFinancialRecordRepository> local,
                                                                       ScopeResolver scope, UserResolver currentUser)
    : m_local(std::move(local)), m_scope(std::move(scope)), m_currentUser(std::move(currentUser))
{
}

QCoro::Task<std::optional<FinancialRecord>> FirestoreFinancialRecordRepository::getFinancialRecord(QString orderId, int revisionNumber)
{
    // The right is checked before the guard, so a user without it gets the device copy even when
    // the guard would fail.
    if (!FinancialRecordVisibilityPolicy::canReadFinancialRecordsFromRemote(m_currentUser()))
        co_return m_local->readNow(orderId, revisionNumber);
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    // The resolver and the document id are worked out before attempt is entered, so a failure
    // there reaches the caller; only a failure of the read itself ends up in read.failure.
    auto reading = attempt(readCloudFinancialRecord(m_scope(), FinancialRecord::documentId(orderId, revisionNumber)));
    const Attempt<std::optional<FinancialRecord>> read = co_await reading;
    if (read.failure)
        qDebug().noquote() << QStringLiteral("Firestore financial record lookup failed: ") + failureText(read.failure);
    else if (*read.value) {
        const std::optional<FinancialRecord> record = *read.value;
        co_return record;
    }
    co_return m_local->readNow(orderId, revisionNumber);
}

QCoro::Task<void> FirestoreFinancialRecordRepository::requireRemoteWrite() const
{
    // Refusal comes before the guard: a user without the right gets "permission-denied" whether or
    // not there is a connection.
    if (!FinancialRecordVisibilityPolicy::canWriteFinancialRecordsToRemote(m_currentUser()))
        throw CloudException::permissionDenied(QStringLiteral("Financial records are written company-wide only, which this user may not."));
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
}

QCoro::Task<void> FirestoreFinancialRecordRepository::saveFinancialRecord(FinancialRecord record)
{
    auto allowing = requireRemoteWrite();
    co_await allowing;
    const FirestorePathResolver scope = m_scope();
    auto writing = scope.database()->set(financialRecordDocumentPath(scope, record.id()), FinancialRecordCloudForm::encode(record));
    co_await writing;
    m_local->storeNow(record);
}

// The cloud changes only the customer fields, but the device copy takes the whole record. The two
// agree only if the rest of the record is already what the document holds.
QCoro::Task<void> FirestoreFinancialRecordRepository::updateCustomerInfo(FinancialRecord record)
{
    auto allowing = requireRemoteWrite();
    co_await allowing;
    const FirestorePathResolver scope = m_scope();
    auto writing = scope.database()->update(financialRecordDocumentPath(scope, record.id()),
                                            financialRecordUpdateFields(record.toCustomerWriteFields()));
    co_await writing;
    m_local->storeNow(record);
}

QCoro::Task<void> FirestoreFinancialRecordRepository::updatePricing(FinancialRecord record)
{
    auto allowing = requireRemoteWrite();
    co_await allowing;
    // An update leaves unnamed fields alone. If the document holds a rate of 1.1 and the record
    // has none, the delete marker has to be sent, or 1.1 would stay in the cloud while the device
    // copy shows no rate.
    CloudMap fields = record.toPricingWriteFields();
    // A cleared rate must leave the document too.
    if (!record.exchangeRate())
        fields.insert(QStringLiteral("exchangeRate"), CloudValue::deleteField());
    const FirestorePathResolver scope = m_scope();
    auto writing = scope.database()->update(financialRecordDocumentPath(scope, record.id()), financialRecordUpdateFields(fields));
    co_await writing;
    m_local->storeNow(record);
}

QCoro::Task<void> FirestoreFinancialRecordRepository::saveLocalCopy(FinancialRecord record)
{
    // No right and no guard is asked for, since nothing goes to the cloud. The co_return below is
    // what makes this method a coroutine.
    m_local->storeNow(record);
    co_return;
}

} // namespace quorvalin
