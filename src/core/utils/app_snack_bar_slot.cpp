#include "core/utils/app_snack_bar_slot.h"

namespace quorvalin {

quint64 AppSnackBarSlot::begin(std::function<void()> removeNow)
{
    m_timer.cancel();
    m_dismiss = nullptr;
    // Taken out first: removing the old view may call back into removed().
    std::function<void()> removeOld = std::exchange(m_removeNow, nullptr);
    m_current.reset();
    if (removeOld)
        removeOld();
    const quint64 entry = m_nextEntry++;
    m_current = entry;
    m_removeNow = std::move(removeNow);
    m_timer = Clock::instance().singleShot(kDisplayTime, [this, entry] { timerFired(entry); });
    return entry;
}

void AppSnackBarSlot::registerDismiss(quint64 entry, std::function<void()> dismiss)
{
    if (m_current == entry)
        m_dismiss = std::move(dismiss);
}

void AppSnackBarSlot::cancelTimer(quint64 entry)
{
    if (m_current == entry)
        m_timer.cancel();
}

void AppSnackBarSlot::removed(quint64 entry)
{
    if (m_current != entry)
        return;
    m_timer.cancel();
    m_current.reset();
    m_dismiss = nullptr;
    m_removeNow = nullptr;
}

void AppSnackBarSlot::timerFired(quint64 entry)
{
    if (m_current != entry || !m_dismiss)
        return;
    // The action may replace or remove the entry: run a copy.
    const std::function<void()> dismiss = m_dismiss;
    dismiss();
}

} // namespace quorvalin
