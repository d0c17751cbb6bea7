#include "core/services/network_service.h"

namespace quorvalin::NetworkService {

// Until the connectivity checks answer here, every fetch may try.
QCoro::Task<bool> isConnected()
{
    co_return true;
}

} // namespace quorvalin::NetworkService
