#pragma once

#include "features/auth/models/app_user.h"
#include "features/settings/models/user_permission_catalogue.h"

#include <QList>
#include <QString>

#include <optional>

namespace quorvalin {

struct UserFormPermissionChanges {
    std::optional<bool> isManager = {};
    std::optional<bool> viewAllRecords = {};
    std::optional<bool> viewFinancialRecords = {};
    std::optional<bool> createQuotes = {};
    std::optional<bool> createOrders = {};
    std::optional<bool> approveOrders = {};
    std::optional<bool> enterProductionStages = {};
    std::optional<bool> enterAssemblyAndDelivery = {};
};

// The eight permission switches of the user form as one immutable value. The switch rules keep
// "financial implies view all" and "orders imply quotes" from either side of each pair.
class UserFormPermissions {
public:
    UserFormPermissions() = default;

    // Every flag on: what switching the manager flag on gives.
    static const UserFormPermissions &allGranted();
    // Flags of the user; none gives every flag off.
    static UserFormPermissions fromUser(const std::optional<AppUser> &user);

    // A new record from these flags and the caller's values; no guard runs here.
    AppUser toAppUser(const QString &id, const QString &name, const QString &email, const std::optional<QString> &profilePhotoUrl,
                      const std::optional<QString> &profilePhotoBase64, bool isRoot, bool mustChangePassword) const;

    UserFormPermissions copyWith(const UserFormPermissionChanges &changes) const;
    UserFormPermissions withManager(bool on) const;
    UserFormPermissions withViewAllRecords(bool on) const;
    UserFormPermissions withViewFinancialRecords(bool on) const;
    UserFormPermissions withCreateQuotes(bool on) const;
    UserFormPermissions withCreateOrders(bool on) const;
    // The rule of the switch of that flag; the field flags have no dependants.
    UserFormPermissions withSwitch(UserPermissionFlag flag, bool on) const;

    bool flag(UserPermissionFlag flag) const;
    // While the manager flag is on only its switch is shown.
    QList<UserPermissionFlag> visibleFlags() const;
    QList<UserPermissionGroup> visibleGroups() const;
    // "on / shown": 1 / 1 for a manager, else the seven other flags that are on / 8.
    int summaryOnCount() const;
    int summaryShownCount() const;
    QString summaryText() const;

    bool isManager() const { return m_isManager; }
    bool viewAllRecords() const { return m_viewAllRecords; }
    bool viewFinancialRecords() const { return m_viewFinancialRecords; }
    bool createQuotes() const { return m_createQuotes; }
    bool createOrders() const { return m_createOrders; }
    bool approveOrders() const { return m_approveOrders; }
    bool enterProductionStages() const { return m_enterProductionStages; }
    bool enterAssemblyAndDelivery() const { return m_enterAssemblyAndDelivery; }

    friend bool operator==(const UserFormPermissions &, const UserFormPermissions &) = default;

private:
    bool m_isManager = false;
    bool m_viewAllRecords = false;
    bool m_viewFinancialRecords = false;
    bool m_createQuotes = false;
    bool m_createOrders = false;
    bool m_approveOrders = false;
    bool m_enterProductionStages = false;
    bool m_enterAssemblyAndDelivery = false;
};

} // namespace quorvalin
