#pragma once

#include "core/repositories/company_bound_preference.h"
#include "features/orders/repositories/financial_record_repository.h"

#include <QString>
#include <QStringList>

namespace quorvalin {

class PreferenceStore;

// Financial records on this device: under "saved_financial_records_list" a list of texts, each
// the JSON of one record's stored form, at most one per record id; a new record goes to the
// front, a known one is replaced in place. The list belongs to one company (its id is kept
// beside it): once another company is active it is cleared before anything reads or writes it.
//
// A save reads, changes and stores the whole list with no wait in between, so overlapping saves
// never lose one another. Local failures are logged and swallowed: a read answers none, a save
// reports success.
class LocalFinancialRecordRepository final : public FinancialRecordRepository {
public:
    static inline const QString kPreferenceKey = QStringLiteral("saved_financial_records_list");
    static inline const QString kCompanyKey = QStringLiteral("saved_financial_records_list_company_id");

    // The installation's preference store and the company of CompanyContext.
    LocalFinancialRecordRepository();
    // Null: the installation's store at the time of the call; an empty resolver: CompanyContext.
    LocalFinancialRecordRepository(PreferenceStore *preferences, CompanyBoundPreference::CompanyResolver company);

    QCoro::Task<std::optional<FinancialRecord>> getFinancialRecord(QString orderId, int revisionNumber) override;
    QCoro::Task<void> saveFinancialRecord(FinancialRecord record) override;
    QCoro::Task<void> updateCustomerInfo(FinancialRecord record) override;
    QCoro::Task<void> updatePricing(FinancialRecord record) override;
    QCoro::Task<void> saveLocalCopy(FinancialRecord record) override;

    // The synchronous forms of the read and the save.
    std::optional<FinancialRecord> readNow(const QString &orderId, int revisionNumber) const;
    void storeNow(const FinancialRecord &record) const;

private:
    PreferenceStore &preferences() const;
    QStringList entries() const;

    PreferenceStore *m_preferences = nullptr;
    CompanyBoundPreference::CompanyResolver m_company;
};

} // namespace quorvalin
