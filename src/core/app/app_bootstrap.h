#pragma once

#include <QCoroTask>

namespace quorvalin {

// Prepares what the first screen needs, before the root view exists, strictly in order: the
// error handler, the cloud (deciding the cloud-available flag once), the cached company, the
// repositories, the settings (local copy only: nothing is read from the cloud before sign-in)
// and the saved configurator state.
namespace AppBootstrap {

QCoro::Task<void> initializeBeforeRunApp();

} // namespace AppBootstrap

} // namespace quorvalin
