#pragma once

#include "platform/cloud/cloud_document_snapshot.h"

#include <QString>

#include <optional>

namespace quorvalin {

// One document of a record collection as decoded: its record, or why it does not read.
template <typename Record>
struct CloudDecodedDocument {
    QString id;
    CloudTimestamp updateTime;
    std::optional<Record> record;
    QString failure;
};

} // namespace quorvalin
