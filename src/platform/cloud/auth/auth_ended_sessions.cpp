/*
 * Moves sessions from the open table to one of ended sessions and later tells whose session a
 * digest was. endSessionsOf() reads auth_sessions, so it has to run before an account row is
 * deleted: the cascade from that row would leave nothing to remember. ownerOf() then looks a
 * digest up, and forget() drops it.
 */
#include "platform/cloud/auth/auth_ended_sessions.h"

#include "platform/cloud/embedded/sqlite_connection.h"

namespace quorvalin::AuthEndedSessions {

void endSessionsOf(SqliteConnection &db, const QString &uid, const QByteArray &keptDigest)
{
    // An empty blob may bind as NULL, and "!= NULL" matches nothing: no kept session, no condition.
    const bool keepsOne = !keptDigest.isEmpty();
    SqliteStatement remember = db.prepare(keepsOne ? "INSERT OR REPLACE INTO auth_ended_sessions (token_digest, uid)"
                                                     " SELECT token_digest, uid FROM auth_sessions WHERE uid = ? AND token_digest != ?"
                                                   : "INSERT OR REPLACE INTO auth_ended_sessions (token_digest, uid)"
                                                     " SELECT token_digest, uid FROM auth_sessions WHERE uid = ?");
    SqliteStatement remove = db.prepare(keepsOne ? "DELETE FROM auth_sessions WHERE uid = ? AND token_digest != ?"
                                                 : "DELETE FROM auth_sessions WHERE uid = ?");
    // The order matters, because the copy selects the rows that the delete then removes. With open
    // sessions A, B and C and B kept, A and C are copied and deleted, and B stays open.
    for (SqliteStatement *statement : {&remember, &remove}) {
        statement->bindText(1, uid);
        if (keepsOne)
            statement->bindBlob(2, keptDigest);
        statement->run();
    }
}

std::optional<QString> ownerOf(SqliteConnection &db, const QByteArray &sessionDigest)
{
    SqliteStatement query = db.prepare("SELECT uid FROM auth_ended_sessions WHERE token_digest = ?");
    query.bindBlob(1, sessionDigest);
    if (!query.step())
        return std::nullopt;
    return query.text(0);
}

void forget(SqliteConnection &db, const QByteArray &sessionDigest)
{
    // A digest without a row deletes nothing and is no failure.
    SqliteStatement remove = db.prepare("DELETE FROM auth_ended_sessions WHERE token_digest = ?");
    remove.bindBlob(1, sessionDigest).run();
}

} // namespace quorvalin::AuthEndedSessions
