#include "features/settings/widgets/show_settings_delete_confirm_sheet.h"

#include "common/constants/app_icons.h"
#include "common/widgets/app_popup_route.h"
#include "features/settings/widgets/settings_delete_confirm_sheet.h"

namespace quorvalin {

QCoro::Task<bool> showSettingsDeleteConfirmSheet(QString messageKey, QQuickItem *context, QString actionKey, QString titleKey,
                                                 AppHaptics &haptics)
{
    auto asking = AppPopupRoute::confirmAppAction(AppIcons::trash(), actionKey, context, titleKey,
                                                  SettingsDeleteConfirmSheet::optionsOf(messageKey), haptics);
    const bool confirmed = co_await asking;
    co_return confirmed;
}

} // namespace quorvalin
