/*
 * Hands out the installation's id, from memory after the first call and before that from the
 * preferences, where a new one is written if needed.
 */
#include "features/auth/services/device_identity_service.h"

#include "platform/preferences/preference_store.h"

#include <QUuid>

namespace quorvalin {

DeviceIdentityService::DeviceIdentityService(PreferenceStore *preferences) : m_preferences(preferences) {}

PreferenceStore &DeviceIdentityService::preferences() const
{
    return m_preferences ? *m_preferences : PreferenceStore::instance();
}

QCoro::Task<QString> DeviceIdentityService::getDeviceId()
{
    // Nothing is awaited between this check and the assignment below, so overlapping calls on one
    // thread cannot create two ids.
    if (!m_deviceId.isEmpty())
        co_return m_deviceId;
    const QString stored = preferences().getString(kPreferenceKey).value_or(QString());
    if (!stored.isEmpty()) {
        m_deviceId = stored;
    } else {
        m_deviceId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        preferences().setString(kPreferenceKey, m_deviceId);
    }
    co_return m_deviceId;
}

} // namespace quorvalin
