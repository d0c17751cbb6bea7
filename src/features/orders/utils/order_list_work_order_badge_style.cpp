/*
 * Supplies the work-order badge's colours, where only the fill follows the theme.
 */
#include "features/orders/utils/order_list_work_order_badge_style.h"

#include "common/constants/app_ui_color_constants.h"

namespace quorvalin::OrderListWorkOrderBadgeStyle {

OrderListBadgeColors colors(bool isDark)
{
    return {AppUiColorConstants::actionBg(isDark), QColor(Qt::white)};
}

} // namespace quorvalin::OrderListWorkOrderBadgeStyle
