#pragma once

#include "features/auth/controllers/auth_controller.h"
#include "features/auth/models/app_user.h"

#include <QObject>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace quorvalin::test {

// Signs a member in or out for the bill-of-materials page's access rule:
// QuorvalinTest.BomPageTestDriver. The member is made from flags ({isRoot, isManager,
// viewFinancialRecords, ...}) and becomes the sign-in controller's current user.
class BomPageTestDriver : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void signIn(const QVariantMap &flags)
    {
        const auto flag = [&flags](const char *name) { return std::optional<bool>(flags.value(QLatin1String(name)).toBool()); };
        const AppUser member = AppUser(QStringLiteral("bom-member"), QStringLiteral("Bom Member"), QStringLiteral("bom@firma.test"))
                                   .copyWith({.isRoot = flag("isRoot"),
                                              .isManager = flag("isManager"),
                                              .viewAllRecords = flag("viewAllRecords"),
                                              .viewFinancialRecords = flag("viewFinancialRecords")});
        AuthController::instance().bindableCurrentUser().setValue(std::make_shared<const AppUser>(member));
    }
    Q_INVOKABLE void signOut() { AuthController::instance().bindableCurrentUser().setValue(nullptr); }
};

} // namespace quorvalin::test
