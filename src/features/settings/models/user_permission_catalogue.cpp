/*
 * Supplies the fixed tables behind the permission switches: text keys for each flag, and the
 * grouping of flags under titles. Both tables are built on first use and shared by reference.
 * Their order carries meaning, since entries are looked up by position and the user form's
 * permissions rely on which group comes first.
 */
#include "features/settings/models/user_permission_catalogue.h"

namespace quorvalin::UserPermissionCatalogue {

const QList<UserPermissionEntry> &entries()
{
    // The rows must follow the enum's declaration order, because entryFor uses the flag's number
    // as the index.
    static const QList<UserPermissionEntry> all{
        {UserPermissionFlag::IsManager, QStringLiteral("role_manager"), QStringLiteral("role_manager_desc")},
        {UserPermissionFlag::ViewAllRecords, QStringLiteral("role_view_all"), QStringLiteral("role_view_all_desc")},
        {UserPermissionFlag::ViewFinancialRecords, QStringLiteral("role_view_financial"), QStringLiteral("role_view_financial_desc")},
        {UserPermissionFlag::CreateQuotes, QStringLiteral("role_create_quotes"), QStringLiteral("role_create_quotes_desc")},
        {UserPermissionFlag::CreateOrders, QStringLiteral("role_create_orders"), QStringLiteral("role_create_orders_desc")},
        {UserPermissionFlag::ApproveOrders, QStringLiteral("role_approve_orders"), QStringLiteral("role_approve_orders_desc")},
        {UserPermissionFlag::EnterProductionStages, QStringLiteral("role_enter_production"), QStringLiteral("role_enter_production_desc")},
        {UserPermissionFlag::EnterAssemblyAndDelivery, QStringLiteral("role_enter_assembly"), QStringLiteral("role_enter_assembly_desc")},
    };
    return all;
}

const UserPermissionEntry &entryFor(UserPermissionFlag flag)
{
    // CreateOrders has the value 4 and so picks the fifth row. The flag must be a declared one, as
    // an index past the end breaks the precondition of at().
    return entries().at(qsizetype(flag));
}

const QList<UserPermissionGroup> &groups()
{
    // Each flag belongs to exactly one group, 1 + 2 + 2 + 3 = 8, so the summary counts no flag
    // twice. The management group must stay first, because visibleGroups keeps only that one for a
    // manager.
    static const QList<UserPermissionGroup> all{
        {QStringLiteral("user_permission_group_management"), {UserPermissionFlag::IsManager}},
        {QStringLiteral("user_permission_group_viewing"), {UserPermissionFlag::ViewAllRecords, UserPermissionFlag::ViewFinancialRecords}},
        {QStringLiteral("user_permission_group_sales"), {UserPermissionFlag::CreateQuotes, UserPermissionFlag::CreateOrders}},
        {QStringLiteral("user_permission_group_field"),
         {UserPermissionFlag::ApproveOrders, UserPermissionFlag::EnterProductionStages, UserPermissionFlag::EnterAssemblyAndDelivery}},
    };
    return all;
}

} // namespace quorvalin::UserPermissionCatalogue
