/*
 * Holds the fixed table of permission keys and their label keys, and derives both the label lookup
 * and the list for QML from it.
 */
#include "features/announcements/constants/announcement_page_constants.h"

#include <QVariantMap>

namespace quorvalin {

const QList<AnnouncementPageConstants::PermissionOption> &AnnouncementPageConstants::permissionOptions()
{
    // Built once on first use, so the returned reference stays valid for later callers. The eight
    // rows match kMaxSelectedPermissions; with a ninth row, not all options could be selected
    // together.
    static const QList<PermissionOption> options = {
        {QStringLiteral("isManager"), QStringLiteral("role_manager")},
        {QStringLiteral("viewAllRecords"), QStringLiteral("role_view_all")},
        {QStringLiteral("viewFinancialRecords"), QStringLiteral("role_view_financial")},
        {QStringLiteral("createQuotes"), QStringLiteral("role_create_quotes")},
        {QStringLiteral("createOrders"), QStringLiteral("role_create_orders")},
        {QStringLiteral("approveOrders"), QStringLiteral("role_approve_orders")},
        {QStringLiteral("enterProductionStages"), QStringLiteral("role_enter_production")},
        {QStringLiteral("enterAssemblyAndDelivery"), QStringLiteral("role_enter_assembly")},
    };
    return options;
}

QString AnnouncementPageConstants::permissionLabelKey(const QString &key)
{
    // A linear search over the table: "createOrders" gives "role_create_orders".
    for (const PermissionOption &option : permissionOptions()) {
        if (option.field == key)
            return option.labelKey;
    }
    return key;
}

QVariantList AnnouncementPageConstants::permissionOptionList()
{
    QVariantList list;
    // Keeps the table's order, which is the order the picker shows.
    for (const PermissionOption &option : permissionOptions())
        list.append(QVariantMap{{QStringLiteral("field"), option.field}, {QStringLiteral("labelKey"), option.labelKey}});
    return list;
}

} // namespace quorvalin
