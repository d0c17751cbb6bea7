/*
 * Shows or hides its child items according to the configurator rule and moves the shell away after
 * a refusal. recheck is the centre: it runs on completion and on member changes, stores the answer
 * in m_allowed, applies it to the children and starts leaveAfterFrame when access is refused.
 * Until the first check m_allowed is false, so children added earlier stay hidden.
 */
#include "features/shell/widgets/configurator_access_gate.h"

#include "core/utils/ui_yield.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/shell/controllers/app_shell_controller.h"
#include "features/shell/models/app_shell_tab.h"
#include "features/shell/utils/app_shell_access_policy.h"

namespace quorvalin {

ConfiguratorAccessGate::ConfiguratorAccessGate(QQuickItem *parent) : ConfiguratorAccessGate(CurrentUser{}, nullptr, parent) {}

ConfiguratorAccessGate::ConfiguratorAccessGate(CurrentUser currentUser, AppShellController *shell, QQuickItem *parent)
    : QQuickItem(parent), m_currentUser(std::move(currentUser)), m_shell(shell)
{
    // A supplied member function brings no change signal, so whoever supplies it must call
    // recheck() when its answer changes.
    if (!m_currentUser)
        connect(&AuthController::instance(), &AuthController::currentUserChanged, this, &ConfiguratorAccessGate::recheck);
}

std::optional<AppUser> ConfiguratorAccessGate::currentUser() const
{
    return m_currentUser ? m_currentUser() : AuthController::instance().currentUser();
}

AppShellController &ConfiguratorAccessGate::shell() const
{
    // The QPointer turns null if a supplied shell is destroyed, and the process-wide one then
    // takes over.
    return m_shell ? *m_shell : AppShellController::instance();
}

void ConfiguratorAccessGate::componentComplete()
{
    QQuickItem::componentComplete();
    recheck();
}

void ConfiguratorAccessGate::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // A page added after the check follows it too.
    if (change == ItemChildAddedChange && value.item)
        value.item->setVisible(m_allowed);
}

void ConfiguratorAccessGate::recheck()
{
    const bool allowed = AppShellAccessPolicy::canAccessConfigurator(currentUser());
    // Only the signal depends on a change. A first refusal leaves m_allowed at its initial false,
    // yet the children must still be hidden and the shell moved.
    if (allowed != m_allowed) {
        m_allowed = allowed;
        Q_EMIT allowedChanged();
    }
    showChildren();
    if (!allowed) {
        // Dropping the task does not cancel the coroutine; it holds a QPointer, so the gate may be
        // destroyed during the wait.
        auto leaving = leaveAfterFrame(QPointer<ConfiguratorAccessGate>(this));
        Q_UNUSED(leaving);
    }
}

void ConfiguratorAccessGate::showChildren()
{
    const QList<QQuickItem *> children = childItems();
    for (QQuickItem *child : children)
        child->setVisible(m_allowed);
    if (!m_allowed) {
        setImplicitWidth(0);
        setImplicitHeight(0);
    }
}

QCoro::Task<void> ConfiguratorAccessGate::leaveAfterFrame(QPointer<ConfiguratorAccessGate> self)
{
    auto framing = yieldToUi();
    co_await framing;
    // The member may have moved on, or gained the right, while the frame was drawn.
    if (!self || self->m_allowed)
        co_return;
    AppShellController &shell = self->shell();
    // The member is read again, so the default tab suits whoever is signed in after the frame.
    if (shell.selectedTab() == AppShellTab::kConfigurator)
        shell.activateDefaultTabFor(self->currentUser());
}

} // namespace quorvalin
