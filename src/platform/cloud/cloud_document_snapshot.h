#pragma once

#include "platform/cloud/cloud_map.h"

#include <QString>

namespace quorvalin {

// One document as read: its path and id, whether it exists, its fields and its create and
// update times (commit times). A plain value that shares nothing with the engine.
// fromCache: answered from the client's cache (CloudSource::Cache), which may be behind the
// database; false for everything read from the database itself.
struct CloudDocumentSnapshot {
    QString path;
    QString id;
    bool exists = false;
    CloudMap data;
    CloudTimestamp createTime;
    CloudTimestamp updateTime;
    bool fromCache = false;

    // Null when the field is missing; dotted paths reach into maps.
    CloudValue get(const QString &fieldPath) const
    {
        const CloudValue *value = data.findPath(fieldPath);
        return value ? *value : CloudValue();
    }
};

} // namespace quorvalin
