#pragma once

#include "features/auth/models/auth_session_bootstrap_mode.h"

#include <QString>

#include <optional>

namespace quorvalin {

// One scheduled job of the work that follows a sign-in or a start, run once the first screen is
// on display. Immutable; made by the three factories below.
class AuthPostGateWork {
public:
    // Nobody signed in: the connectivity check, after the exchange rates when asked.
    static AuthPostGateWork guest(bool refreshExchangeRates = false);
    // A session that existed before this start: validated, then everything else.
    static AuthPostGateWork coldStartRestore(const QString &uid);
    // A fresh sign-in: the session is claimed, then everything else.
    static AuthPostGateWork freshSignIn(const QString &uid);

    const std::optional<QString> &uid() const { return m_uid; }
    // No uid, or an empty one: the guest work.
    bool isGuest() const { return !m_uid || m_uid->isEmpty(); }
    AuthSessionBootstrapMode sessionMode() const { return m_sessionMode; }
    bool loadOrganizationSettings() const { return m_loadOrganizationSettings; }
    bool syncMinRequiredVersion() const { return m_syncMinRequiredVersion; }
    bool checkVersionGate() const { return m_checkVersionGate; }
    bool refreshExchangeRates() const { return m_refreshExchangeRates; }

private:
    AuthPostGateWork(std::optional<QString> uid, AuthSessionBootstrapMode sessionMode, bool memberWork,
                     bool refreshExchangeRates);

    std::optional<QString> m_uid;
    AuthSessionBootstrapMode m_sessionMode;
    bool m_loadOrganizationSettings;
    bool m_syncMinRequiredVersion;
    bool m_checkVersionGate;
    bool m_refreshExchangeRates;
};

} // namespace quorvalin
