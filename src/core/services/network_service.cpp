#include "core/services/network_service.h"

#include "core/services/connectivity_service.h"

namespace quorvalin::NetworkService {

QCoro::Task<bool> isConnected()
{
    auto checking = ConnectivityService::canFetchExchangeRates();
    co_return co_await checking;
}

} // namespace quorvalin::NetworkService
