/*
 * Holds the rules behind the permission switches of the user form. Each change returns a new
 * value: withSwitch picks the rule for a flag, the rule names the flags to alter, and copyWith
 * applies them to a copy. A user record is read in by fromUser and written out by toAppUser. The
 * visible groups come from the catalogue and depend on the manager flag, and the summary counts
 * are derived from them, so what is shown and what is counted stay in step.
 */
#include "features/settings/models/user_form_permissions.h"

namespace quorvalin {

const UserFormPermissions &UserFormPermissions::allGranted()
{
    // The change set must name every flag, because copyWith starts from an all-off value and a
    // flag left out here would stay off.
    static const UserFormPermissions all = UserFormPermissions().copyWith({
        .isManager = true,
        .viewAllRecords = true,
        .viewFinancialRecords = true,
        .createQuotes = true,
        .createOrders = true,
        .approveOrders = true,
        .enterProductionStages = true,
        .enterAssemblyAndDelivery = true,
    });
    return all;
}

UserFormPermissions UserFormPermissions::fromUser(const std::optional<AppUser> &user)
{
    if (!user)
        return UserFormPermissions();
    // The flags are copied exactly as the record has them. The pair rules run only when a switch
    // is changed, not on loading.
    return UserFormPermissions().copyWith({
        .isManager = user->isManager(),
        .viewAllRecords = user->viewAllRecords(),
        .viewFinancialRecords = user->viewFinancialRecords(),
        .createQuotes = user->createQuotes(),
        .createOrders = user->createOrders(),
        .approveOrders = user->approveOrders(),
        .enterProductionStages = user->enterProductionStages(),
        .enterAssemblyAndDelivery = user->enterAssemblyAndDelivery(),
    });
}

AppUser UserFormPermissions::toAppUser(const QString &id, const QString &name, const QString &email,
                                       const std::optional<QString> &profilePhotoUrl, const std::optional<QString> &profilePhotoBase64,
                                       bool isRoot, bool mustChangePassword) const
{
    // The root and password-change marks come from the caller because this value does not hold
    // them. The eight flags are written as they stand, including those hidden while the manager
    // flag is on.
    return AppUser(id, name, email)
        .copyWith({
            .profilePhotoUrl = profilePhotoUrl,
            .profilePhotoBase64 = profilePhotoBase64,
            .isRoot = isRoot,
            .isManager = m_isManager,
            .viewAllRecords = m_viewAllRecords,
            .viewFinancialRecords = m_viewFinancialRecords,
            .createQuotes = m_createQuotes,
            .createOrders = m_createOrders,
            .approveOrders = m_approveOrders,
            .enterProductionStages = m_enterProductionStages,
            .enterAssemblyAndDelivery = m_enterAssemblyAndDelivery,
            .mustChangePassword = mustChangePassword,
        });
}

UserFormPermissions UserFormPermissions::copyWith(const UserFormPermissionChanges &changes) const
{
    // A field left empty in the changes keeps its current value, while an explicit false switches
    // the flag off. No pair rule runs here, so a caller that alters one half of a pair has to name
    // the other half too, as the with methods do.
    UserFormPermissions copy = *this;
    copy.m_isManager = changes.isManager.value_or(m_isManager);
    copy.m_viewAllRecords = changes.viewAllRecords.value_or(m_viewAllRecords);
    copy.m_viewFinancialRecords = changes.viewFinancialRecords.value_or(m_viewFinancialRecords);
    copy.m_createQuotes = changes.createQuotes.value_or(m_createQuotes);
    copy.m_createOrders = changes.createOrders.value_or(m_createOrders);
    copy.m_approveOrders = changes.approveOrders.value_or(m_approveOrders);
    copy.m_enterProductionStages = changes.enterProductionStages.value_or(m_enterProductionStages);
    copy.m_enterAssemblyAndDelivery = changes.enterAssemblyAndDelivery.value_or(m_enterAssemblyAndDelivery);
    return copy;
}

// Switching on replaces the whole value, so the earlier choices are not remembered. From only
// createQuotes on, switching the manager on and off again ends with all seven other flags on.
UserFormPermissions UserFormPermissions::withManager(bool on) const
{
    // Switching the manager off leaves the other flags on until they are switched off one by one.
    return on ? allGranted() : copyWith({.isManager = false});
}

UserFormPermissions UserFormPermissions::withViewAllRecords(bool on) const
{
    // Financial access needs the wider view, so switching the view off takes the financial flag
    // with it; switching it on leaves the financial flag as it was.
    return on ? copyWith({.viewAllRecords = true}) : copyWith({.viewAllRecords = false, .viewFinancialRecords = false});
}

UserFormPermissions UserFormPermissions::withViewFinancialRecords(bool on) const
{
    // The other side of the same pair: switching financial on pulls view all on, but switching it
    // off leaves view all alone.
    return on ? copyWith({.viewAllRecords = true, .viewFinancialRecords = true}) : copyWith({.viewFinancialRecords = false});
}

UserFormPermissions UserFormPermissions::withCreateQuotes(bool on) const
{
    // Orders depend on quotes. With both on, switching quotes off clears both; switching quotes on
    // does not bring orders back.
    return on ? copyWith({.createQuotes = true}) : copyWith({.createQuotes = false, .createOrders = false});
}

UserFormPermissions UserFormPermissions::withCreateOrders(bool on) const
{
    // With both off, switching orders on gives both; switching orders off afterwards leaves quotes
    // on.
    return on ? copyWith({.createQuotes = true, .createOrders = true}) : copyWith({.createOrders = false});
}

UserFormPermissions UserFormPermissions::withSwitch(UserPermissionFlag flag, bool on) const
{
    // Flags with a dependent or a prerequisite go through their own method, and the last three
    // change only themselves. A new flag needs a case here and in flag(), otherwise switching it
    // does nothing and it reads as off.
    switch (flag) {
    case UserPermissionFlag::IsManager:
        return withManager(on);
    case UserPermissionFlag::ViewAllRecords:
        return withViewAllRecords(on);
    case UserPermissionFlag::ViewFinancialRecords:
        return withViewFinancialRecords(on);
    case UserPermissionFlag::CreateQuotes:
        return withCreateQuotes(on);
    case UserPermissionFlag::CreateOrders:
        return withCreateOrders(on);
    case UserPermissionFlag::ApproveOrders:
        return copyWith({.approveOrders = on});
    case UserPermissionFlag::EnterProductionStages:
        return copyWith({.enterProductionStages = on});
    case UserPermissionFlag::EnterAssemblyAndDelivery:
        return copyWith({.enterAssemblyAndDelivery = on});
    }
    return *this;
}

bool UserFormPermissions::flag(UserPermissionFlag flag) const
{
    switch (flag) {
    case UserPermissionFlag::IsManager:
        return m_isManager;
    case UserPermissionFlag::ViewAllRecords:
        return m_viewAllRecords;
    case UserPermissionFlag::ViewFinancialRecords:
        return m_viewFinancialRecords;
    case UserPermissionFlag::CreateQuotes:
        return m_createQuotes;
    case UserPermissionFlag::CreateOrders:
        return m_createOrders;
    case UserPermissionFlag::ApproveOrders:
        return m_approveOrders;
    case UserPermissionFlag::EnterProductionStages:
        return m_enterProductionStages;
    case UserPermissionFlag::EnterAssemblyAndDelivery:
        return m_enterAssemblyAndDelivery;
    }
    return false;
}

QList<UserPermissionFlag> UserFormPermissions::visibleFlags() const
{
    QList<UserPermissionFlag> shown;
    // Flattening the groups keeps the catalogue order and means both lists follow the same
    // visibility rule.
    for (const UserPermissionGroup &group : visibleGroups())
        shown.append(group.flags);
    return shown;
}

QList<UserPermissionGroup> UserFormPermissions::visibleGroups() const
{
    const QList<UserPermissionGroup> &all = UserPermissionCatalogue::groups();
    // For a manager only the first group is kept, which works because the catalogue puts the
    // management group, holding just the manager flag, at the front.
    return m_isManager ? all.mid(0, 1) : all;
}

int UserFormPermissions::summaryOnCount() const
{
    int on = 0;
    // Only shown flags are counted. A manager with all eight flags on therefore counts 1, not 8.
    for (UserPermissionFlag shown : visibleFlags())
        on += flag(shown) ? 1 : 0;
    return on;
}

int UserFormPermissions::summaryShownCount() const
{
    return int(visibleFlags().size());
}

QString UserFormPermissions::summaryText() const
{
    // With only quotes and orders on, this gives "2 / 8"; for a manager it gives "1 / 1".
    return QStringLiteral("%1 / %2").arg(summaryOnCount()).arg(summaryShownCount());
}

} // namespace quorvalin
