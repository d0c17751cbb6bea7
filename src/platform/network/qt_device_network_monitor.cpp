/*
 * Translates Qt's network information into the list of connection kinds. kindsOf() does this both
 * for direct queries and for the change signal, so the two agree on the same state. Without a
 * backend the pointer stays null, no signal is connected and the answer is a constant "other".
 */
#include "platform/network/qt_device_network_monitor.h"

#include <QDebug>
#include <QNetworkInformation>

namespace quorvalin {

namespace {

QString kindOfMedium(QNetworkInformation::TransportMedium medium)
{
    switch (medium) {
    case QNetworkInformation::TransportMedium::Ethernet:
        return QStringLiteral("ethernet");
    case QNetworkInformation::TransportMedium::WiFi:
        return QStringLiteral("wifi");
    case QNetworkInformation::TransportMedium::Cellular:
        return QStringLiteral("mobile");
    case QNetworkInformation::TransportMedium::Bluetooth:
        return QStringLiteral("bluetooth");
    case QNetworkInformation::TransportMedium::Unknown:
        break;
    }
    return QStringLiteral("other");
}

// The list has exactly one entry. Only a definite Disconnected gives "none"; an unknown or merely
// local reachability still counts as a network.
QStringList kindsOf(const QNetworkInformation *information)
{
    if (!information)
        return {QStringLiteral("other")};
    if (information->reachability() == QNetworkInformation::Reachability::Disconnected)
        return {DeviceNetworkMonitor::kNone};
    return {kindOfMedium(information->transportMedium())};
}

} // namespace

QtDeviceNetworkMonitor::QtDeviceNetworkMonitor()
{
    // The default backend needs NetworkManager; any backend that knows reachability will do.
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        m_information = QNetworkInformation::instance();
    if (!m_information) {
        qDebug().noquote() << "No network status backend; the device counts as connected.";
        return;
    }
    // With this object as the context, Qt drops the connection when the monitor is destroyed, so
    // the lambda cannot run on a dead one.
    connect(m_information, &QNetworkInformation::reachabilityChanged, this,
            [this] { Q_EMIT connectionKindsChanged(kindsOf(m_information)); });
}

QStringList QtDeviceNetworkMonitor::connectionKinds() const
{
    return kindsOf(m_information);
}

} // namespace quorvalin
