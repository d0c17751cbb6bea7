#pragma once

#include "platform/cloud/cloud_caller.h"
#include "platform/cloud/cloud_transaction.h"
#include "platform/cloud/embedded/commit_writer.h"

#include <vector>

namespace quorvalin {

class CheckedReader;
class CloudFaultInjector;

// One attempt of a transaction body: its reads go through the checked reader and are stamped
// with the update time they saw (a query with its whole answer), so that the commit can tell whether they still hold.
class EmbeddedTransaction final : public CloudTransaction {
public:
    EmbeddedTransaction(CheckedReader &reader, CloudFaultInjector &faults, CloudCaller caller);

    QCoro::Task<CloudDocumentSnapshot> get(QString documentPath) override;
    QCoro::Task<CloudQuerySnapshot> query(CloudQuery query) override;
    const std::vector<ReadStamp> &reads() const { return m_reads; }
    const std::vector<QueryReadStamp> &queryReads() const { return m_queryReads; }

private:
    CheckedReader &m_reader;
    CloudFaultInjector &m_faults;
    CloudCaller m_caller;
    std::vector<ReadStamp> m_reads;
    std::vector<QueryReadStamp> m_queryReads;
};

} // namespace quorvalin
