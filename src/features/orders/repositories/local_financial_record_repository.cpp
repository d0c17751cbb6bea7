/*
 * Keeps financial records on the device as a list of JSON texts in the preference store. Reads and
 * saves both begin with entries, which drops a list kept for another company before loading the
 * texts. readNow picks the text with the wanted id and decodes only that one, while storeNow
 * changes the list and writes it back whole. The methods that return tasks are thin wrappers
 * around these two and contain no wait.
 */
#include "features/orders/repositories/local_financial_record_repository.h"

#include "platform/cloud/cloud_map.h"
#include "platform/preferences/preference_store.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <exception>

namespace quorvalin {

namespace {

// Only the "id" is needed to find an entry; reading all of it would stop at a damaged neighbour.
std::optional<QString> localFinancialRecordIdOf(const QString &text)
{
    // With exceptions switched off, a damaged text gives a discarded value instead of a throw, so
    // the search can go on to the next entry.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    const auto id = json.find("id");
    if (id == json.end() || !id->is_string())
        return std::nullopt;
    return QString::fromStdString(id->get<std::string>());
}

} // namespace

LocalFinancialRecordRepository::LocalFinancialRecordRepository() : LocalFinancialRecordRepository(nullptr, {}) {}

// The store is borrowed, not owned, so one that is passed in must outlive this repository.
LocalFinancialRecordRepository::LocalFinancialRecordRepository(PreferenceStore *preferences, CompanyBoundPreference::CompanyResolver company)
    : m_preferences(preferences), m_company(std::move(company))
{
}

PreferenceStore &LocalFinancialRecordRepository::preferences() const
{
    // The fallback is looked up with each call, so the installation's store is not touched during
    // construction.
    return m_preferences ? *m_preferences : PreferenceStore::instance();
}

QStringList LocalFinancialRecordRepository::entries() const
{
    PreferenceStore &store = preferences();
    // The company is asked for again at each read and save, so a switch takes effect with the next
    // call.
    const std::optional<QString> company = m_company ? m_company() : CompanyBoundPreference::activeCompany();
    // The claim must come before the list is loaded; in the other order the call would still
    // return the other company's records.
    if (CompanyBoundPreference::claim(store, kPreferenceKey, kCompanyKey, company))
        qDebug().noquote() << "Cleared the financial records saved locally for another company";
    return store.getStringList(kPreferenceKey).value_or(QStringList());
}

std::optional<FinancialRecord> LocalFinancialRecordRepository::readNow(const QString &orderId, int revisionNumber) const
{
    try {
        const QString id = FinancialRecord::documentId(orderId, revisionNumber);
        const QStringList texts = entries();
        for (const QString &text : texts) {
            // An entry without a readable id compares unequal here and is passed over.
            if (localFinancialRecordIdOf(text) != id)
                continue;
            // This text has already been parsed once for its id. If it still does not convert to a
            // record, the error ends the search and the answer is none.
            const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text.toStdString());
            return FinancialRecord::fromJson(CloudMap::fromJson(json));
        }
    } catch (const std::exception &error) {
        // A record that does not read is as good as none here; the cloud copy stays the source.
        qDebug().noquote() << QStringLiteral("Error reading financial records locally: ") + QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

void LocalFinancialRecordRepository::storeNow(const FinancialRecord &record) const
{
    try {
        QStringList texts = entries();
        const QString text = QString::fromStdString(record.toJson().toJson().dump());
        bool replaced = false;
        for (QString &stored : texts) {
            // Entries whose id cannot be read match nothing and stay in the list as they are.
            if (localFinancialRecordIdOf(stored) == record.id()) {
                stored = text;
                replaced = true;
                break;
            }
        }
        // With B, A stored, saving A again keeps the order B, A, while saving a new C gives C, B,
        // A.
        if (!replaced)
            texts.prepend(text);
        preferences().setStringList(kPreferenceKey, texts);
        qDebug().noquote() << QStringLiteral("Financial record saved locally: ") + record.id();
    } catch (const std::exception &error) {
        // The device copy only serves failed cloud reads: its loss must not fail the caller.
        qDebug().noquote() << QStringLiteral("Error saving financial record locally: ") + QString::fromUtf8(error.what());
    }
}

QCoro::Task<std::optional<FinancialRecord>> LocalFinancialRecordRepository::getFinancialRecord(QString orderId, int revisionNumber)
{
    co_return readNow(orderId, revisionNumber);
}

QCoro::Task<void> LocalFinancialRecordRepository::saveFinancialRecord(FinancialRecord record)
{
    storeNow(record);
    co_return;
}

// Replaces the whole stored record, not just the customer's part, so the caller must pass a
// complete one.
QCoro::Task<void> LocalFinancialRecordRepository::updateCustomerInfo(FinancialRecord record)
{
    storeNow(record);
    co_return;
}

// As with updateCustomerInfo, the complete record is stored, prices and everything else.
QCoro::Task<void> LocalFinancialRecordRepository::updatePricing(FinancialRecord record)
{
    storeNow(record);
    co_return;
}

// The same as a plain save, since this store is itself the local copy.
QCoro::Task<void> LocalFinancialRecordRepository::saveLocalCopy(FinancialRecord record)
{
    storeNow(record);
    co_return;
}

} // namespace quorvalin
