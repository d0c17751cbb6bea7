#pragma once

#include "features/auth/models/app_user.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace quorvalin {

class AppShellController;

// Wraps the configurator tab's page and keeps it from members who may not use the configurator:
// for them the gate shows nothing, takes no room, and after the frame moves a shell still on the
// configurator tab to the member's default tab. Checks again whenever the signed-in member
// changes.
class ConfiguratorAccessGate : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool allowed READ allowed NOTIFY allowedChanged)

public:
    using CurrentUser = std::function<std::optional<AppUser>()>;

    explicit ConfiguratorAccessGate(QQuickItem *parent = nullptr);
    // The member and the shell it works with (tests); empty or null: AuthController's member and
    // the process-wide shell.
    ConfiguratorAccessGate(CurrentUser currentUser, AppShellController *shell, QQuickItem *parent = nullptr);

    bool allowed() const { return m_allowed; }
    // Checks access now, as on every change of the member.
    void recheck();

Q_SIGNALS:
    void allowedChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    std::optional<AppUser> currentUser() const;
    AppShellController &shell() const;
    void showChildren();
    static QCoro::Task<void> leaveAfterFrame(QPointer<ConfiguratorAccessGate> self);

    CurrentUser m_currentUser;
    QPointer<AppShellController> m_shell;
    bool m_allowed = false;
};

} // namespace quorvalin
