/*
 * Keeps the orders list's status selection in a preference store as text under one key, with
 * OrderListStatusFilterSelectionStorage converting both ways. Loading reads the store inside a try
 * block and answers with nothing after a caught exception. Saving runs a helper coroutine that
 * sets the text and then flushes; its failure comes back as a value and is logged.
 */
#include "features/orders/services/orders_list_preferences_service.h"

#include "features/orders/utils/order_list_status_filter_selection_storage.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"
#include "platform/errors/state_error.h"
#include "platform/preferences/preference_store.h"

#include <QDebug>

namespace quorvalin {

namespace {

void logOrdersListPreferenceFailure(const QString &prefix, const QString &error)
{
    qDebug().noquote() << prefix + error;
    // C++ failures carry no stack trace: its line stays empty.
    qDebug().noquote() << QString();
}

// The text is taken by value so that the coroutine owns it during the flush. The store is only
// referenced and must outlive the wait.
QCoro::Task<void> writeOrdersListStatusFilter(PreferenceStore &preferences, QString text)
{
    preferences.setString(OrdersListPreferencesService::kStatusFilterKey, text);
    auto flushing = preferences.flush();
    const bool written = co_await flushing;
    // Turning a false result into an exception gives the save a single failure path to log.
    if (!written)
        throw StateError(QStringLiteral("The orders list filter could not be written to the preference store."));
}

} // namespace

OrdersListPreferencesService &OrdersListPreferencesService::instance()
{
    static OrdersListPreferencesService service;
    return service;
}

OrdersListPreferencesService::OrdersListPreferencesService(PreferenceStore *store) : m_store(store) {}

PreferenceStore &OrdersListPreferencesService::store() const
{
    // The shared service is built without a store, so it resolves the installation's one here, at
    // the moment of use.
    return m_store ? *m_store : PreferenceStore::instance();
}

QCoro::Task<std::optional<OrderListStatusFilterSelection>> OrdersListPreferencesService::loadStatusFilterSelection() const
{
    try {
        // A value of another kind under the key reads as nothing.
        const std::optional<QString> stored = store().getString(kStatusFilterKey);
        co_return OrderListStatusFilterSelectionStorage::fromStorageValue(stored);
    } catch (const std::exception &error) {
        logOrdersListPreferenceFailure(QStringLiteral("Orders list filter load error: "), QString::fromUtf8(error.what()));
    }
    // Reached only after a logged exception, since a successful read has already returned.
    co_return std::nullopt;
}

QCoro::Task<void> OrdersListPreferencesService::saveStatusFilterSelection(OrderListStatusFilterSelection selection) const
{
    auto writing = attempt(writeOrdersListStatusFilter(store(), OrderListStatusFilterSelectionStorage::storageValue(selection)));
    const Attempt<void> written = co_await writing;
    if (written.failure)
        logOrdersListPreferenceFailure(QStringLiteral("Orders list filter save error: "), failureText(written.failure));
}

} // namespace quorvalin
