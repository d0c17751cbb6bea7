#pragma once

#include "features/auth/models/app_user.h"
#include "features/shell/models/app_shell_nav_entry.h"

#include <QList>

#include <optional>

namespace quorvalin {

// The shell's navigation entries in display order: orders, offers, configurator, reporting,
// settings, each only when the user may open its tab.
namespace AppShellNavDestinations {

const DashboardNavDestination &orders();
const DashboardNavDestination &offers();
const DashboardNavDestination &configurator();
const DashboardNavDestination &reporting();
const DashboardNavDestination &settings();

// Local-only mode with nobody signed in: the configurator alone. Nobody signed in with the
// cloud available: no entry at all (the shell waits for a user).
QList<AppShellNavEntry> entriesFor(const std::optional<AppUser> &user);
// The position of the first entry opening the tab, or -1.
int navIndexForShellTab(const QList<AppShellNavEntry> &entries, int tabId);

} // namespace AppShellNavDestinations

} // namespace quorvalin
