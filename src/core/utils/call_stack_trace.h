#pragma once

#include <QString>

namespace quorvalin {

// The frames of the current call stack, one per line ("#0 …"), for debug lines that log a
// failure where it was caught. A C++ exception carries no trace of where it was thrown.
QString callStackTrace();

} // namespace quorvalin
