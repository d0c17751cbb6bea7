#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <variant>

namespace quorvalin {

// One stored preference. The five kinds stay apart: an integer never reads back as a real
// or a boolean, and the other way round.
using PreferenceValue = std::variant<bool, qint64, double, QString, QStringList>;
using PreferenceMap = std::map<QString, PreferenceValue>;

// Where the preference store keeps its values. load() runs once on the owning thread;
// save() may run on a worker thread, one call at a time, with a complete snapshot.
class PreferenceBackend {
public:
    virtual ~PreferenceBackend() = default;
    virtual PreferenceMap load() = 0;
    // Returns false when the snapshot could not be written; the caller keeps it and may retry.
    virtual bool save(const PreferenceMap &values) = 0;
};

} // namespace quorvalin
