#include "features/settings/constants/users_constants.h"

namespace quorvalin::UsersConstants {

QList<Badge> badgesFor(const AppUser &user)
{
    if (user.isRoot())
        return {{QColor(0x7C3AED), QStringLiteral("badge_root")}};
    if (user.isManager())
        return {{QColor(0x448AFF), QStringLiteral("badge_manager")}};
    const struct {
        bool set;
        Badge badge;
    } permissions[] = {
        {user.viewAllRecords(), {QColor(0x536DFE), QStringLiteral("badge_view_all")}},
        {user.viewFinancialRecords(), {QColor(0x0F766E), QStringLiteral("badge_view_financial")}},
        {user.createQuotes(), {QColor(0x009688), QStringLiteral("badge_quotes")}},
        {user.createOrders(), {QColor(0xFFC107), QStringLiteral("badge_orders")}},
        {user.approveOrders(), {QColor(0xE040FB), QStringLiteral("badge_approve")}},
        {user.enterProductionStages(), {QColor(0x795548), QStringLiteral("badge_production")}},
        {user.enterAssemblyAndDelivery(), {QColor(0x4CAF50), QStringLiteral("badge_assembly")}},
    };
    QList<Badge> badges;
    for (const auto &permission : permissions) {
        if (permission.set)
            badges.append(permission.badge);
    }
    return badges;
}

QColor inactiveBadgeText(bool dark)
{
    return dark ? QColor(0xF87171) : QColor(0xDC2626);
}

QColor inactiveBadgeBackground(bool dark)
{
    if (!dark)
        return QColor(0xFEE2E2);
    QColor background(0x7F1D1D);
    background.setAlphaF(0.55f);
    return background;
}

QColor inactiveBadgeBorder(bool dark)
{
    QColor border = inactiveBadgeText(dark);
    border.setAlphaF(dark ? 0.45f : 0.35f);
    return border;
}

} // namespace quorvalin::UsersConstants
