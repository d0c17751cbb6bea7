/*
 * Holds the one network monitor of the process and creates the Qt-based one on first use when none
 * is installed.
 */
#include "platform/network/device_network_monitor.h"

#include "platform/network/qt_device_network_monitor.h"

namespace quorvalin {

namespace {

std::shared_ptr<DeviceNetworkMonitor> &sharedDeviceNetworkMonitor()
{
    static std::shared_ptr<DeviceNetworkMonitor> monitor;
    return monitor;
}

} // namespace

DeviceNetworkMonitor &DeviceNetworkMonitor::instance()
{
    std::shared_ptr<DeviceNetworkMonitor> &monitor = sharedDeviceNetworkMonitor();
    if (!monitor)
        monitor = std::make_shared<QtDeviceNetworkMonitor>();
    return *monitor;
}

// The previous monitor is destroyed if nothing else owns it, so references from instance() must
// not be kept across this call.
void DeviceNetworkMonitor::setInstance(std::shared_ptr<DeviceNetworkMonitor> monitor)
{
    sharedDeviceNetworkMonitor() = std::move(monitor);
}

} // namespace quorvalin
