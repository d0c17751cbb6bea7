#pragma once

#include <QByteArray>
#include <QString>

namespace quorvalin::AuthSecrets {

// A new account id: 28 random letters and digits.
QString newUid();
// A new session token or action code: 256 random bits, URL-safe base64 without padding.
QString newToken();
// What the database keeps of a token or code: its BLAKE2b-256 digest. The token itself is
// random and long, so a fast digest suffices; it is never stored.
QByteArray tokenDigest(const QString &token);

} // namespace quorvalin::AuthSecrets
