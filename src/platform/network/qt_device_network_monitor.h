#pragma once

#include "platform/network/device_network_monitor.h"

#include <QPointer>

class QNetworkInformation;

namespace quorvalin {

// The platform's network state through QNetworkInformation, with the first backend that reports
// reachability. Without such a backend the device counts as connected (kind "other"): a missing
// status service must not lock the user out.
class QtDeviceNetworkMonitor final : public DeviceNetworkMonitor {
    Q_OBJECT

public:
    QtDeviceNetworkMonitor();

    QStringList connectionKinds() const override;

private:
    QPointer<QNetworkInformation> m_information;
};

} // namespace quorvalin
