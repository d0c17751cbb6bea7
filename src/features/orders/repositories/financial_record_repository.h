#pragma once

namespace quorvalin {

// The financial records of orders, in the cloud with a local copy or only locally.
class FinancialRecordRepository {
public:
    virtual ~FinancialRecordRepository() = default;
};

} // namespace quorvalin
