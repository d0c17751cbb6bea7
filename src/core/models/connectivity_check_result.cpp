/*
 * Derives text keys and a retry hint from the failure reason alone by forwarding to
 * ConnectivityFailureReasonKeys; a result without a reason has no keys and does not count as
 * transient.
 */
#include "core/models/connectivity_check_result.h"

namespace quorvalin {

std::optional<QString> ConnectivityCheckResult::titleKey() const
{
    if (!m_failureReason)
        return std::nullopt;
    return ConnectivityFailureReasonKeys::titleKey(*m_failureReason);
}

std::optional<QString> ConnectivityCheckResult::messageKey() const
{
    if (!m_failureReason)
        return std::nullopt;
    return ConnectivityFailureReasonKeys::messageKey(*m_failureReason);
}

bool ConnectivityCheckResult::isTransientStartupFailure() const
{
    return m_failureReason && ConnectivityFailureReasonKeys::isTransientStartupFailure(*m_failureReason);
}

} // namespace quorvalin
