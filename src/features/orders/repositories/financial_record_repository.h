#pragma once

#include "features/orders/models/financial_record.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace quorvalin {

// The financial records of orders, in the cloud with a local copy or only locally. The cloud
// store applies the remote read and write rules to the signed-in user at each call.
class FinancialRecordRepository {
public:
    virtual ~FinancialRecordRepository() = default;

    // Pass the order's activeRevisionNumber for its current record.
    virtual QCoro::Task<std::optional<FinancialRecord>> getFinancialRecord(QString orderId, int revisionNumber) = 0;
    virtual QCoro::Task<void> saveFinancialRecord(FinancialRecord record) = 0;
    // The record already carries the new customer title.
    virtual QCoro::Task<void> updateCustomerInfo(FinancialRecord record) = 0;
    // The record already carries the new pricing.
    virtual QCoro::Task<void> updatePricing(FinancialRecord record) = 0;
    // Only the device's copy, for a record the cloud already holds (written in an order's
    // transaction).
    virtual QCoro::Task<void> saveLocalCopy(FinancialRecord record) = 0;
};

} // namespace quorvalin
