#include "features/settings/utils/settings_nav_link_push.h"

#include "core/services/navigator_page_push.h"
#include "core/utils/app_error_handler.h"

#include <exception>

namespace quorvalin {

QObject *SettingsNavLinkPush::push(QQuickItem *context, const QJSValue &destination, const QVariantMap &properties)
{
    if (destination.isUndefined() || destination.isNull() || (destination.isString() && destination.toString().isEmpty()))
        return nullptr;
    try {
        return NavigatorPagePush::pushPage(context, destination, properties);
    } catch (...) {
        AppErrorHandler::instance().reportUncaught(std::current_exception());
        return nullptr;
    }
}

} // namespace quorvalin
