#pragma once

#include <QString>

#include <functional>

namespace quorvalin {

// Carries the progress keys of the cold start and the company resolution to the splash, which
// sets the listener while it waits and removes it afterwards.
namespace AuthGateStatusReporter {

using Listener = std::function<void(const QString &key)>;

inline const QString kCheckingSession = QStringLiteral("auth_gate_checking_session");
inline const QString kVerifyingSession = QStringLiteral("auth_gate_verifying_session");
inline const QString kCheckingEmailVerification = QStringLiteral("auth_gate_checking_email_verification");
inline const QString kLookingUpAccount = QStringLiteral("auth_gate_looking_up_account");
inline const QString kMatchingLegacyAccount = QStringLiteral("auth_gate_matching_legacy_account");
inline const QString kPreparingWorkspaceData = QStringLiteral("auth_gate_preparing_workspace_data");
inline const QString kActivatingWorkspace = QStringLiteral("auth_gate_activating_workspace");
inline const QString kLoadingUserProfile = QStringLiteral("auth_gate_loading_user_profile");

// An empty listener removes it.
void setListener(Listener listener);
bool hasListener();
// Dropped when no listener is set.
void report(const QString &key);

} // namespace AuthGateStatusReporter

} // namespace quorvalin
