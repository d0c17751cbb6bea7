#pragma once

#include "platform/preferences/preference_backend.h"

namespace quorvalin {

// The preferences of one installation as one JSON file. Every save replaces the file
// atomically (a temporary file beside it, flushed to disk, then renamed over it), so a crash
// leaves either the old or the new file. A file that cannot be read as preferences is moved
// aside, never deleted, and the store starts empty.
class JsonFilePreferenceBackend final : public PreferenceBackend {
public:
    explicit JsonFilePreferenceBackend(QString path);

    PreferenceMap load() override;
    bool save(const PreferenceMap &values) override;

    const QString &path() const { return m_path; }

    static QByteArray encode(const PreferenceMap &values);
    // Throws std::runtime_error when the text is not a preferences file.
    static PreferenceMap decode(const QByteArray &text);

private:
    QString m_path;
};

} // namespace quorvalin
