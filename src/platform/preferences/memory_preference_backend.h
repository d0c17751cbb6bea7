#pragma once

#include "platform/preferences/preference_backend.h"

#include <mutex>

namespace quorvalin {

// Keeps the "stored" values in memory: for tests, and to look at what was last saved.
class MemoryPreferenceBackend final : public PreferenceBackend {
public:
    explicit MemoryPreferenceBackend(PreferenceMap initial = {}) : m_values(std::move(initial)) {}

    PreferenceMap load() override
    {
        std::lock_guard lock(m_mutex);
        return m_values;
    }
    bool save(const PreferenceMap &values) override
    {
        std::lock_guard lock(m_mutex);
        m_values = values;
        ++m_saveCount;
        return true;
    }
    PreferenceMap saved() const
    {
        std::lock_guard lock(m_mutex);
        return m_values;
    }
    int saveCount() const
    {
        std::lock_guard lock(m_mutex);
        return m_saveCount;
    }

private:
    mutable std::mutex m_mutex;
    PreferenceMap m_values;
    int m_saveCount = 0;
};

} // namespace quorvalin
