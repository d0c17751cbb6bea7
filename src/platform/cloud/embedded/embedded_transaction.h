#pragma once

#include "platform/cloud/cloud_caller.h"
#include "platform/cloud/cloud_transaction.h"
#include "platform/cloud/embedded/commit_writer.h"

#include <vector>

namespace quorvalin {

class CheckedReader;
class CloudFaultInjector;

// One attempt of a transaction body: its reads go through the checked reader and are stamped
// with the update time they saw, so that the commit can tell whether they still hold.
class EmbeddedTransaction final : public CloudTransaction {
public:
    EmbeddedTransaction(CheckedReader &reader, CloudFaultInjector &faults, CloudCaller caller);

    QCoro::Task<CloudDocumentSnapshot> get(QString documentPath) override;
    const std::vector<ReadStamp> &reads() const { return m_reads; }

private:
    CheckedReader &m_reader;
    CloudFaultInjector &m_faults;
    CloudCaller m_caller;
    std::vector<ReadStamp> m_reads;
};

} // namespace quorvalin
