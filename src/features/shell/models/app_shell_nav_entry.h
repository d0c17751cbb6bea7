#pragma once

#include "features/shell/models/dashboard_nav_destination.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// One entry of the shell's navigation chrome: what it shows and the tab id it opens.
class AppShellNavEntry {
    Q_GADGET
    QML_VALUE_TYPE(appShellNavEntry)
    Q_PROPERTY(quorvalin::DashboardNavDestination destination READ destination CONSTANT)
    Q_PROPERTY(int tabId READ tabId CONSTANT)

public:
    AppShellNavEntry() = default;
    AppShellNavEntry(DashboardNavDestination destination, int tabId) : m_destination(std::move(destination)), m_tabId(tabId) {}

    const DashboardNavDestination &destination() const { return m_destination; }
    int tabId() const { return m_tabId; }

private:
    DashboardNavDestination m_destination;
    int m_tabId = -1;
};

} // namespace quorvalin
