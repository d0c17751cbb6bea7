/*
 * Builds the three kinds of job through one private constructor, so guest and member jobs differ
 * only in the arguments given here.
 */
#include "features/auth/models/auth_post_gate_work.h"

namespace quorvalin {

// memberWork sets three flags together, so settings, minimum version and version gate are all on
// or all off.
AuthPostGateWork::AuthPostGateWork(std::optional<QString> uid, AuthSessionBootstrapMode sessionMode, bool memberWork,
                                   bool refreshExchangeRates)
    : m_uid(std::move(uid)), m_sessionMode(sessionMode), m_loadOrganizationSettings(memberWork),
      m_syncMinRequiredVersion(memberWork), m_checkVersionGate(memberWork), m_refreshExchangeRates(refreshExchangeRates)
{
}

AuthPostGateWork AuthPostGateWork::guest(bool refreshExchangeRates)
{
    return AuthPostGateWork(std::nullopt, AuthSessionBootstrapMode::None, false, refreshExchangeRates);
}

AuthPostGateWork AuthPostGateWork::coldStartRestore(const QString &uid)
{
    // uid must not be empty: isGuest() would answer true while the member flags stay on.
    return AuthPostGateWork(uid, AuthSessionBootstrapMode::Validate, true, true);
}

AuthPostGateWork AuthPostGateWork::freshSignIn(const QString &uid)
{
    return AuthPostGateWork(uid, AuthSessionBootstrapMode::Claim, true, true);
}

} // namespace quorvalin
