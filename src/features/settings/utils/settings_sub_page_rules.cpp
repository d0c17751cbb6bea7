#include "features/settings/utils/settings_sub_page_rules.h"

namespace quorvalin {

bool SettingsSubPageRules::guardRegisters(bool registerWhenFirstRoute, bool firstRoute, bool navigatorCanPop, bool paneSelected)
{
    return (registerWhenFirstRoute && firstRoute) || (!navigatorCanPop && paneSelected);
}

bool SettingsSubPageRules::isPaneRoot(bool phoneChrome, bool firstRoute, bool paneSelected)
{
    return !phoneChrome && firstRoute && paneSelected;
}

SettingsSubPageRules::BackAction SettingsSubPageRules::backActionOf(bool hasOwnBack, bool inParametersSubPagePane, bool paneRoot)
{
    if (hasOwnBack)
        return OwnBack;
    if (inParametersSubPagePane)
        return CloseParametersSubPage;
    if (paneRoot)
        return RequestPaneLeave;
    return GuardedPop;
}

bool SettingsSubPageRules::showsBackButton(bool firstRoute, bool phoneChrome, bool hasOwnBack, bool paneRoot)
{
    if (firstRoute && !phoneChrome && !hasOwnBack)
        return paneRoot;
    return true;
}

} // namespace quorvalin
