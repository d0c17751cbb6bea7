#pragma once

#include <QList>
#include <QString>

namespace quorvalin {

// The eight switches of the user form, in the order of the form and of the AppUser flags.
enum class UserPermissionFlag {
    IsManager,
    ViewAllRecords,
    ViewFinancialRecords,
    CreateQuotes,
    CreateOrders,
    ApproveOrders,
    EnterProductionStages,
    EnterAssemblyAndDelivery,
};

struct UserPermissionEntry {
    UserPermissionFlag flag;
    QString labelKey;
    QString descriptionKey;
};

struct UserPermissionGroup {
    QString titleKey;
    QList<UserPermissionFlag> flags;
};

// Labels, descriptions and groups that both presentations of the form show.
namespace UserPermissionCatalogue {

// One entry per flag, in flag order.
const QList<UserPermissionEntry> &entries();
const UserPermissionEntry &entryFor(UserPermissionFlag flag);
// Management, Viewing, Sales, Field.
const QList<UserPermissionGroup> &groups();

} // namespace UserPermissionCatalogue

} // namespace quorvalin
