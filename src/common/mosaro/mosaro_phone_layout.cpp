/*
 * Decides from the window, and for modals also from the single-pane scope, which chrome and
 * presentation a screen uses. The static functions hold the rules; the invokable ones convert
 * QML's map and item and pass them on.
 */
#include "common/mosaro/mosaro_phone_layout.h"

#include "common/mosaro/mosaro_multi_pane_layout.h"
#include "common/mosaro/mosaro_single_pane_scope.h"
#include "common/shell_layout/app_shell_layout.h"

namespace quorvalin {

bool MosaroPhoneLayout::usesPhoneChrome(const AppShellMediaQuery &query)
{
    return AppShellLayout::isPhone(query.size);
}

bool MosaroPhoneLayout::usesSubpageChrome(const AppShellMediaQuery &query)
{
    // A phone size settles the answer before the mode is looked at, so the switch only judges
    // larger windows.
    if (usesPhoneChrome(query))
        return true;
    switch (AppShellLayout::navigationModeOf(query)) {
    case ShellNavigationMode::FoldRightRail:
    case ShellNavigationMode::TabletLeftRail:
    case ShellNavigationMode::DesktopSidebar:
        return true;
    default:
        return false;
    }
}

bool MosaroPhoneLayout::usesModalPresentation(const AppShellMediaQuery &query, bool insideSinglePaneScope)
{
    // Inside a single-pane scope the second test is false, so only phone windows use the modal
    // form there.
    return usesPhoneChrome(query) || MosaroMultiPaneLayout::shouldUse(insideSinglePaneScope, query);
}

bool MosaroPhoneLayout::usesMosaroPhoneChrome(const QVariantMap &metrics) const
{
    return usesPhoneChrome(AppShellMediaQuery::fromVariantMap(metrics));
}

bool MosaroPhoneLayout::usesMosaroSubpageChrome(const QVariantMap &metrics) const
{
    return usesSubpageChrome(AppShellMediaQuery::fromVariantMap(metrics));
}

bool MosaroPhoneLayout::usesMosaroModalPresentation(QQuickItem *context, const QVariantMap &metrics) const
{
    return usesModalPresentation(AppShellMediaQuery::fromVariantMap(metrics), MosaroSinglePaneScope::contains(context));
}

} // namespace quorvalin
