#pragma once

#include <functional>
#include <utility>

namespace quorvalin {

// Owns one live listener. remove(), or destroying the handle, stops delivery at once: no
// snapshot reaches the callbacks afterwards, not even one already scheduled.
class CloudListenerRegistration {
public:
    CloudListenerRegistration() = default;
    explicit CloudListenerRegistration(std::function<void()> remover) : m_remover(std::move(remover)) {}
    CloudListenerRegistration(CloudListenerRegistration &&other) noexcept : m_remover(std::exchange(other.m_remover, {})) {}
    CloudListenerRegistration &operator=(CloudListenerRegistration &&other) noexcept
    {
        if (this != &other) {
            remove();
            m_remover = std::exchange(other.m_remover, {});
        }
        return *this;
    }
    CloudListenerRegistration(const CloudListenerRegistration &) = delete;
    CloudListenerRegistration &operator=(const CloudListenerRegistration &) = delete;
    ~CloudListenerRegistration() { remove(); }

    bool isActive() const { return bool(m_remover); }
    void remove()
    {
        if (auto remover = std::exchange(m_remover, {}))
            remover();
    }

private:
    std::function<void()> m_remover;
};

} // namespace quorvalin
