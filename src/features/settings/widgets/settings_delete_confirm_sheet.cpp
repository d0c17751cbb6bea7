#include "features/settings/widgets/settings_delete_confirm_sheet.h"

#include "common/constants/app_icons.h"
#include "common/haptics/app_haptics.h"
#include "common/widgets/app_popup_presenter.h"

namespace quorvalin {

QObject *SettingsDeleteConfirmSheet::show(const QString &messageKey, QQuickItem *context, const QString &actionKey,
                                          const QString &titleKey, const QJSValue &onFinished)
{
    return AppPopupPresenter::forScript(context, [&]() -> QObject * {
        return AppPopupRoute::presentAppActionConfirm(AppIcons::trash(), actionKey, context, titleKey, optionsOf(messageKey),
                                                      AppHaptics::instance(), onFinished);
    });
}

AppPopupRoute::AppConfirmOptions SettingsDeleteConfirmSheet::optionsOf(const QString &messageKey)
{
    AppPopupRoute::AppConfirmOptions options;
    options.confirmKey = messageKey;
    options.destructive = true;
    return options;
}

} // namespace quorvalin
