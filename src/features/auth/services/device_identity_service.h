#pragma once

#include <QCoroTask>
#include <QString>

namespace quorvalin {

class PreferenceStore;

// A random identifier of this installation, kept in the preferences for its whole life.
class DeviceIdentityService {
public:
    static inline const QString kPreferenceKey = QStringLiteral("quorvalin_device_id");

    // The installation's preference store unless another is given (tests).
    explicit DeviceIdentityService(PreferenceStore *preferences = nullptr);

    // The stored id, or a new version-4 UUID stored first; an empty stored id is replaced.
    QCoro::Task<QString> getDeviceId();

private:
    PreferenceStore &preferences() const;

    PreferenceStore *m_preferences;
    QString m_deviceId;
};

} // namespace quorvalin
