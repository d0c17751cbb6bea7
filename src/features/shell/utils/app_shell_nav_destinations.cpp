#include "features/shell/utils/app_shell_nav_destinations.h"

#include "features/reporting/utils/reporting_access_policy.h"
#include "features/shell/models/app_shell_tab.h"
#include "features/shell/utils/app_shell_access_policy.h"

namespace quorvalin::AppShellNavDestinations {

// Outline and filled glyph pairs of the bundled icon font (Material Design Icons).
const DashboardNavDestination &orders()
{
    static const DashboardNavDestination destination(0xF10D5, 0xF10D4, QStringLiteral("nav_orders"));
    return destination;
}

const DashboardNavDestination &offers()
{
    static const DashboardNavDestination destination(0xF09EE, 0xF0219, QStringLiteral("nav_offers"));
    return destination;
}

const DashboardNavDestination &configurator()
{
    static const DashboardNavDestination destination(0xF01A7, 0xF01A6, QStringLiteral("nav_configurator"));
    return destination;
}

const DashboardNavDestination &reporting()
{
    static const DashboardNavDestination destination(0xF154E, 0xF154D, QStringLiteral("nav_reporting"));
    return destination;
}

const DashboardNavDestination &settings()
{
    static const DashboardNavDestination destination(0xF08BB, 0xF0493, QStringLiteral("nav_settings"));
    return destination;
}

QList<AppShellNavEntry> entriesFor(const std::optional<AppUser> &user)
{
    if (!user && AppShellAccessPolicy::isLocalOnlyMode())
        return {AppShellNavEntry(configurator(), AppShellTab::kConfigurator)};
    QList<AppShellNavEntry> entries;
    if (AppShellAccessPolicy::canAccessOrders(user))
        entries.append(AppShellNavEntry(orders(), AppShellTab::kOrders));
    if (AppShellAccessPolicy::canAccessOffers(user))
        entries.append(AppShellNavEntry(offers(), AppShellTab::kOffers));
    if (AppShellAccessPolicy::canAccessConfigurator(user))
        entries.append(AppShellNavEntry(configurator(), AppShellTab::kConfigurator));
    if (ReportingAccessPolicy::canAccessReporting(user))
        entries.append(AppShellNavEntry(reporting(), AppShellTab::kReporting));
    if (user)
        entries.append(AppShellNavEntry(settings(), AppShellTab::kSettings));
    return entries;
}

int navIndexForShellTab(const QList<AppShellNavEntry> &entries, int tabId)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].tabId() == tabId)
            return int(i);
    }
    return -1;
}

} // namespace quorvalin::AppShellNavDestinations
