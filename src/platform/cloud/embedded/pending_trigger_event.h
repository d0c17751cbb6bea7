#pragma once

#include "platform/cloud/cloud_map.h"

#include <QString>

#include <optional>

namespace quorvalin {

// One row of the trigger outbox as the outbox runs it: which trigger, which document change
// (documents open, secrets included), and where the commit stands in its realm.
struct PendingTriggerEvent {
    qint64 id = 0;
    QString triggerName;
    QString path;
    std::optional<CloudMap> before;
    std::optional<CloudMap> after;
    CloudTimestamp commitTime;
    QString realm;
    qint64 sequence = 0;
    int failedRuns = 0;
};

} // namespace quorvalin
