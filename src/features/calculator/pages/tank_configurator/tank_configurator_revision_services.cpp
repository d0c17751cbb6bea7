/*
 * Provides the built-in revision services and the process-wide slot that holds the installed ones.
 * With the built-in set a request finds no siblings, so the sheet is skipped, and it ends with a
 * StateError from the submission.
 */
#include "features/calculator/pages/tank_configurator/tank_configurator_revision_services.h"

#include "platform/errors/state_error.h"

namespace quorvalin {

namespace {

std::unique_ptr<TankConfiguratorRevisionServices> &installedRevisionServices()
{
    static std::unique_ptr<TankConfiguratorRevisionServices> services;
    return services;
}

} // namespace

QCoro::Task<QList<Order>> TankConfiguratorRevisionServices::ordersBySourceOfferId(QString)
{
    co_return QList<Order>();
}

QCoro::Task<QSet<QString>> TankConfiguratorRevisionServices::pendingRevisionOrderIds(QStringList)
{
    co_return QSet<QString>();
}

QList<Order> TankConfiguratorRevisionServices::eligibleSiblings(const Order &, const QSet<QString> &, const QList<Order> &,
                                                               const std::optional<AppUser> &)
{
    return {};
}

QCoro::Task<std::optional<QList<Order>>> TankConfiguratorRevisionServices::showSiblingsSheet(QQuickItem *, QList<Order>)
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<OrderRevision>> TankConfiguratorRevisionServices::submitRevisionRequest(Order, QList<Order>,
                                                                                                 OrderRevisionRequestedConfiguration)
{
    // Thrown inside a coroutine, so the error reaches the caller when it awaits the task, not at
    // the call itself.
    throw StateError(QStringLiteral("Order revisions cannot be saved: no revision services are installed."));
    co_return std::nullopt;
}

// Creates the built-in services on first use. The reference holds until the next install, which
// destroys the object behind it.
TankConfiguratorRevisionServices &TankConfiguratorRevisionServices::current()
{
    std::unique_ptr<TankConfiguratorRevisionServices> &services = installedRevisionServices();
    if (!services)
        services = std::make_unique<TankConfiguratorRevisionServices>();
    return *services;
}

// A null pointer empties the slot, and the next call of current() fills it with the built-in
// services.
void TankConfiguratorRevisionServices::install(std::unique_ptr<TankConfiguratorRevisionServices> services)
{
    installedRevisionServices() = std::move(services);
}

} // namespace quorvalin
