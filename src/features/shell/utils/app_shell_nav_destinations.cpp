/*
 * Builds the navigation list a user gets and finds a tab's place in it. entriesFor joins the
 * shared destinations to their tab ids and leaves out what the access policies refuse. A position
 * therefore depends on the user and is not the tab id, so navIndexForShellTab must search the same
 * list that is on display.
 */
#include "features/shell/utils/app_shell_nav_destinations.h"

#include "common/constants/app_icons.h"
#include "features/reporting/utils/reporting_access_policy.h"
#include "features/shell/models/app_shell_tab.h"
#include "features/shell/utils/app_shell_access_policy.h"

namespace quorvalin::AppShellNavDestinations {

// The glyph pairs (outline, filled) come from the one table of icon-font code points.
const DashboardNavDestination &orders()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference;
    // the other destinations work the same way.
    static const DashboardNavDestination destination(AppIcons::kNavOrders, AppIcons::kNavOrdersSelected, QStringLiteral("nav_orders"));
    return destination;
}

const DashboardNavDestination &offers()
{
    static const DashboardNavDestination destination(AppIcons::kNavOffers, AppIcons::kNavOffersSelected, QStringLiteral("nav_offers"));
    return destination;
}

const DashboardNavDestination &configurator()
{
    static const DashboardNavDestination destination(AppIcons::kNavConfigurator, AppIcons::kNavConfiguratorSelected, QStringLiteral("nav_configurator"));
    return destination;
}

const DashboardNavDestination &reporting()
{
    static const DashboardNavDestination destination(AppIcons::kNavReports, AppIcons::kNavReportsSelected, QStringLiteral("nav_reporting"));
    return destination;
}

const DashboardNavDestination &settings()
{
    static const DashboardNavDestination destination(AppIcons::kNavSettings, AppIcons::kNavSettingsSelected, QStringLiteral("nav_settings"));
    return destination;
}

QList<AppShellNavEntry> entriesFor(const std::optional<AppUser> &user)
{
    // Returning here keeps the list at one entry whatever the reporting rule would answer for an
    // absent user.
    if (!user && AppShellAccessPolicy::isLocalOnlyMode())
        return {AppShellNavEntry(configurator(), AppShellTab::kConfigurator)};
    // The order of the appends is the display order, which differs from the numeric ids: orders
    // (1) stands before offers (0).
    QList<AppShellNavEntry> entries;
    if (AppShellAccessPolicy::canAccessOrders(user))
        entries.append(AppShellNavEntry(orders(), AppShellTab::kOrders));
    if (AppShellAccessPolicy::canAccessOffers(user))
        entries.append(AppShellNavEntry(offers(), AppShellTab::kOffers));
    if (AppShellAccessPolicy::canAccessConfigurator(user))
        entries.append(AppShellNavEntry(configurator(), AppShellTab::kConfigurator));
    if (ReportingAccessPolicy::canAccessReporting(user))
        entries.append(AppShellNavEntry(reporting(), AppShellTab::kReporting));
    // The same condition canAccessShellTab applies to the settings tab; the two must change
    // together, or an entry could lead to a refused tab.
    if (user)
        entries.append(AppShellNavEntry(settings(), AppShellTab::kSettings));
    return entries;
}

int navIndexForShellTab(const QList<AppShellNavEntry> &entries, int tabId)
{
    // With offers, configurator and settings in the list, tab id 2 gives position 1, while tab id
    // 1 (orders) gives -1.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].tabId() == tabId)
            return int(i);
    }
    return -1;
}

} // namespace quorvalin::AppShellNavDestinations
