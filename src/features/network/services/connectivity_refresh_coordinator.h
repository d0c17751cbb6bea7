#pragma once

#include "core/models/connectivity_check_result.h"

#include <QCoroTask>

#include <functional>

namespace quorvalin {

// Starts the offers and orders list watches again once a connectivity block has ended. One
// refresh runs at a time: a call while one runs waits for that one.
namespace ConnectivityRefreshCoordinator {

using WatchStart = std::function<QCoro::Task<void>()>;

// The list features set their watch starts; an unset one is skipped.
void setOffersListWatchStart(WatchStart start);
void setOrdersListWatchStart(WatchStart start);

// Completes when both watches have started; fails as the first failed start did.
QCoro::Task<void> refreshFirebaseBackedLists();
// A block ended with an online result.
bool shouldRefreshLists(const ConnectivityCheckResult &result, bool wasBlocked);

// Unsets the watch starts (tests); a refresh under way runs to its end.
void resetForTests();

} // namespace ConnectivityRefreshCoordinator

} // namespace quorvalin
