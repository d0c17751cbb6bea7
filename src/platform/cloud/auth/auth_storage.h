#pragma once

#include <QString>

#include <memory>

namespace quorvalin {
class SqliteConnection;
}

namespace quorvalin::AuthStorage {

constexpr int kSchemaVersion = 2;

// The account store's connection to the cloud file, which the document database shares: the
// folder and file are made when missing, foreign keys are on, and the tables prefixed "auth_"
// are brought to the current schema, versioned in auth_meta. Every failure of the connection
// goes through failure().
std::unique_ptr<SqliteConnection> open(const QString &path);

// The storage failed (locked past the busy timeout, full disk, unreadable file). To the callers
// this is the service not answering, as a network failure would be with a hosted service: one
// debug line, then AuthException "network-request-failed".
[[noreturn]] void failure(int resultCode, const char *what, const char *detail);

} // namespace quorvalin::AuthStorage
