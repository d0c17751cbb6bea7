#pragma once

#include "platform/cloud/auth/auth_action_record.h"

#include <QByteArray>
#include <QString>

namespace quorvalin {
class SqliteConnection;
}

// The e-mail action codes (auth_action_codes, kept as digests only) and the once-a-minute mail
// slot of each address (auth_email_actions), on the account store's connection and inside its
// transactions.
namespace quorvalin::AuthActionCodes {

// Claims the address's mail slot: "too-many-requests" when it was used within the last minute.
void claimMailSlot(SqliteConnection &db, const QString &email, qint64 now);
// Records a new code, valid for one hour; expired and used codes are dropped.
void record(SqliteConnection &db, const QByteArray &codeDigest, const QString &uid, const QString &email,
            const QString &mode, qint64 now);
// The action of the valid, unused code of a digest, or the failure that says why there is none.
AuthActionRecord valid(SqliteConnection &db, const QByteArray &codeDigest, qint64 now);
void use(SqliteConnection &db, const QByteArray &codeDigest, qint64 now);
// After a password reset no other reset link of the account works.
void useResetCodesOf(SqliteConnection &db, const QString &uid);

} // namespace quorvalin::AuthActionCodes
