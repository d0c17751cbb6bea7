#pragma once

#include "features/auth/controllers/auth_controller.h"
#include "features/notifications/controllers/notification_preferences_controller.h"
#include "features/notifications/models/notification_preferences.h"
#include "features/notifications/utils/notification_preference_visibility.h"
#include "platform/errors/state_error.h"
#include "support/live_list_fakes.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <vector>

namespace quorvalin::test {

// The notification preferences page over a fake document and a signed-in member: what the page
// loads, whether loads and saves wait or fail, and what it saved. QML: reset(), signIn({ ... }),
// then make the page.
class NotificationPreferencesTestDriver : public QObject {
    Q_OBJECT

public:
    struct State {
        NotificationPreferences stored;
        std::vector<NotificationPreferences> saved;
        ReadGate loads;
        ReadGate saves;
        bool failLoads = false;
        bool failSaves = false;
    };

    // Every page made from now on reads and writes the fake document, which starts absent (all
    // on); nobody is signed in; loads and saves answer at once.
    Q_INVOKABLE void reset()
    {
        m_state->loads.open();
        m_state->saves.open();
        m_state = std::make_shared<State>();
        NotificationPreferencesController::setServicesFactory([state = m_state] {
            NotificationPreferencesController::Services services;
            services.load = [state](QString) { return loadStored(state); };
            services.save = [state](QString, NotificationPreferences preferences) { return saveStored(state, preferences); };
            services.isSettingsAvailableFor = [](const AppUser &user) {
                return NotificationPreferenceVisibility::isSettingsAvailableFor(user, true);
            };
            services.retryBlockedState = [] {};
            return services;
        });
        AuthController::instance().bindableCurrentUser().setValue(nullptr);
    }

    // The signed-in member, with the flags given as booleans (isManager, enterProductionStages,
    // enterAssemblyAndDelivery, createOrders); null signs out.
    Q_INVOKABLE void signIn(const QVariant &flags)
    {
        if (flags.isNull() || !flags.isValid()) {
            AuthController::instance().bindableCurrentUser().setValue(nullptr);
            return;
        }
        const QVariantMap map = flags.toMap();
        const auto flag = [&map](const char *name) { return std::optional<bool>(map.value(QLatin1String(name)).toBool()); };
        const AppUser member = AppUser(QStringLiteral("member"), QStringLiteral("Ayşe Demir"), QStringLiteral("ayse@firma.test"))
                                   .copyWith({.isManager = flag("isManager"),
                                              .createOrders = flag("createOrders"),
                                              .enterProductionStages = flag("enterProductionStages"),
                                              .enterAssemblyAndDelivery = flag("enterAssemblyAndDelivery")});
        AuthController::instance().bindableCurrentUser().setValue(std::make_shared<const AppUser>(member));
    }

    // The four stored flags by their stored names; missing ones are on.
    Q_INVOKABLE void store(const QVariantMap &flags)
    {
        const auto flag = [&flags](const char *name) { return flags.value(QLatin1String(name), true).toBool(); };
        m_state->stored = NotificationPreferences(flag("orders"), flag("orderRevisions"), flag("productionStages"), flag("orderCompletions"));
    }

    Q_INVOKABLE void holdLoads(bool hold) { hold ? m_state->loads.close() : m_state->loads.open(); }
    Q_INVOKABLE void holdSaves(bool hold) { hold ? m_state->saves.close() : m_state->saves.open(); }
    Q_INVOKABLE void failLoads(bool fail) { m_state->failLoads = fail; }
    Q_INVOKABLE void failSaves(bool fail) { m_state->failSaves = fail; }
    Q_INVOKABLE int savedCount() const { return int(m_state->saved.size()); }
    // The last saved record by stored names; empty before any save.
    Q_INVOKABLE QVariantMap lastSaved() const
    {
        if (m_state->saved.empty())
            return {};
        const NotificationPreferences &last = m_state->saved.back();
        return {{QStringLiteral("orders"), last.orders()},
                {QStringLiteral("orderRevisions"), last.orderRevisions()},
                {QStringLiteral("productionStages"), last.productionStages()},
                {QStringLiteral("orderCompletions"), last.orderCompletions()}};
    }

private:
    static QCoro::Task<NotificationPreferences> loadStored(std::shared_ptr<State> state)
    {
        auto passing = state->loads.pass();
        co_await passing;
        if (state->failLoads)
            throw StateError(QStringLiteral("The preferences cannot be read."));
        const NotificationPreferences stored = state->stored;
        co_return stored;
    }

    static QCoro::Task<void> saveStored(std::shared_ptr<State> state, NotificationPreferences preferences)
    {
        auto passing = state->saves.pass();
        co_await passing;
        if (state->failSaves)
            throw StateError(QStringLiteral("The preferences cannot be written."));
        state->saved.push_back(preferences);
        state->stored = preferences;
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace quorvalin::test
