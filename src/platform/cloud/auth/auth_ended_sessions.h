#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quorvalin {
class SqliteConnection;
}

// Sessions that ended without their holder asking (the password changed or was reset, the account
// was disabled or deleted) are remembered by digest with their account's uid, so that the
// holder's next call can be told why its session is gone. A row goes when the holder ends the
// session itself. Used on the account store's worker, inside its transactions.
namespace quorvalin::AuthEndedSessions {

// Ends every session of uid except keptDigest (none kept when empty) and remembers them.
void endSessionsOf(SqliteConnection &db, const QString &uid, const QByteArray &keptDigest = {});
// The uid of the account whose session this was, or nothing for a digest never ended that way.
std::optional<QString> ownerOf(SqliteConnection &db, const QByteArray &sessionDigest);
void forget(SqliteConnection &db, const QByteArray &sessionDigest);

} // namespace quorvalin::AuthEndedSessions
