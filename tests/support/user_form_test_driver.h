#pragma once

#include "common/mosaro/mosaro_composition_back.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/settings/controllers/users_controller.h"
#include "support/live_list_fakes.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace quorvalin::test {

// The company's members for the user form's tests: QuorvalinTest.UserFormTestDriver.
// reset(members, listed) makes the first of the maps { id, name, email, isManager, createQuotes }
// the signed-in member; with listed false the users list has none of them yet. A running watch
// gets the new list at once.
class UserFormTestDriver : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void reset(const QVariantList &members, bool listed)
    {
        m_users.users.clear();
        m_signedIn.reset();
        for (const QVariant &entry : members) {
            const QVariantMap member = entry.toMap();
            const auto flag = [&member](const char *name) { return std::optional<bool>(member.value(QLatin1String(name)).toBool()); };
            const AppUser user = AppUser(member.value(QStringLiteral("id")).toString(), member.value(QStringLiteral("name")).toString(),
                                         member.value(QStringLiteral("email")).toString())
                                     .copyWith({.isManager = flag("isManager"), .createQuotes = flag("createQuotes")});
            if (!m_signedIn)
                m_signedIn = user;
            if (listed)
                m_users.users.push_back(user);
        }
        // Installed once: QML keeps the singleton it was first given.
        if (!m_installed) {
            UsersController::Dependencies dependencies;
            dependencies.userRepository = [this] { return &m_users; };
            dependencies.globalUserRepository = [] { return nullptr; };
            dependencies.currentUser = [this] { return m_signedIn; };
            dependencies.companyId = [] { return std::optional<QString>(QStringLiteral("company")); };
            UsersController::replaceInstanceForTests(std::make_unique<UsersController>(std::move(dependencies)));
            m_installed = true;
            // As the application's start does: the editor's back closes the users pane's editor.
            UsersController::registerUserDetailBack(MosaroCompositionBack::instance());
        }
        AuthController::instance().bindableCurrentUser().setValue(m_signedIn ? std::make_shared<const AppUser>(*m_signedIn) : nullptr);
        if (m_users.activeWatches() > 0)
            m_users.deliver(m_users.users);
    }

    Q_INVOKABLE void clear() { AuthController::instance().bindableCurrentUser().setValue(nullptr); }

private:
    FakeCompanyUsers m_users;
    std::optional<AppUser> m_signedIn;
    bool m_installed = false;
};

} // namespace quorvalin::test
