#pragma once

#include "features/auth/models/session_device_context.h"
#include "features/auth/services/device_identity_service.h"

#include <QCoroTask>
#include <QString>

namespace quorvalin {

// Describes this machine for the session documents: the installation's id, the machine's
// vendor and model (its host name where the firmware names none), the operating system and the
// application version.
class DeviceContextService {
public:
    static inline const QString kDmiFolder = QStringLiteral("/sys/class/dmi/id");

    // dmiFolder: where the firmware's vendor and model are read (tests give their own).
    explicit DeviceContextService(DeviceIdentityService *identity, QString dmiFolder = kDmiFolder);

    QCoro::Task<SessionDeviceContext> collect();

    // "vendor model" from sys_vendor and product_name, trimmed; the host name when both are
    // empty or unreadable.
    static QString deviceNameFrom(const QString &dmiFolder);

private:
    DeviceIdentityService *m_identity;
    QString m_dmiFolder;
};

} // namespace quorvalin
