/*
 * Keeps one-time e-mail codes and a mail rate limit through plain SQL on the caller's connection.
 * A code goes from record() through valid() to use(): valid() only reads, and use() marks the row
 * without checking it, so a caller must run valid() first, in the same transaction. The time is
 * passed in as now, in microseconds, so that one request can use a single instant for all its
 * steps.
 */
#include "platform/cloud/auth/auth_action_codes.h"

#include "platform/cloud/auth/auth_account_store.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/embedded/sqlite_connection.h"

namespace quorvalin::AuthActionCodes {

void claimMailSlot(SqliteConnection &db, const QString &email, qint64 now)
{
    SqliteStatement last = db.prepare("SELECT last_sent_at FROM auth_email_actions WHERE email = ?");
    last.bindText(1, email);
    // An address without a row passes. With the one-minute interval, a mail at second 100 blocks a
    // request at second 159, while one at second 160 goes through.
    if (last.step() && now - last.integer(0) < AuthAccountStore::kEmailActionIntervalMicros)
        throw AuthException(AuthException::kTooManyRequests);
    SqliteStatement claim = db.prepare("INSERT OR REPLACE INTO auth_email_actions (email, last_sent_at) VALUES (?, ?)");
    claim.bindText(1, email).bindInteger(2, now).run();
}

void record(SqliteConnection &db, const QByteArray &codeDigest, const QString &uid, const QString &email,
            const QString &mode, qint64 now)
{
    // The bound agrees with valid(): a code is over once expires_at equals now. After its row is
    // dropped here, an expired code is reported as invalid and no longer as expired.
    SqliteStatement prune = db.prepare("DELETE FROM auth_action_codes WHERE expires_at <= ? OR used_at IS NOT NULL");
    prune.bindInteger(1, now).run();
    SqliteStatement insert = db.prepare("INSERT INTO auth_action_codes (code_digest, uid, email, mode, expires_at)"
                                        " VALUES (?, ?, ?, ?, ?)");
    insert.bindBlob(1, codeDigest).bindText(2, uid).bindText(3, email).bindText(4, mode);
    insert.bindInteger(5, now + AuthAccountStore::kActionCodeLifetimeMicros).run();
}

AuthActionRecord valid(SqliteConnection &db, const QByteArray &codeDigest, qint64 now)
{
    SqliteStatement query = db.prepare("SELECT mode, uid, email, expires_at, used_at FROM auth_action_codes WHERE code_digest = ?");
    query.bindBlob(1, codeDigest);
    // A used code gets the same answer as an unknown one, even when it has expired too.
    if (!query.step() || !query.isNull(4))
        throw AuthException(AuthException::kInvalidActionCode);
    if (query.integer(3) <= now)
        throw AuthException(AuthException::kExpiredActionCode);
    return {query.text(0), query.text(1), query.text(2)};
}

void use(SqliteConnection &db, const QByteArray &codeDigest, qint64 now)
{
    SqliteStatement update = db.prepare("UPDATE auth_action_codes SET used_at = ? WHERE code_digest = ?");
    update.bindInteger(1, now).bindBlob(2, codeDigest).run();
}

void useResetCodesOf(SqliteConnection &db, const QString &uid)
{
    // Zero is enough as a used mark, because used_at is only tested for NULL; the next record()
    // deletes these rows.
    SqliteStatement update = db.prepare("UPDATE auth_action_codes SET used_at = 0 WHERE uid = ? AND mode = 'resetPassword'"
                                        " AND used_at IS NULL");
    update.bindText(1, uid).run();
}

} // namespace quorvalin::AuthActionCodes
