#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quorvalin {

// Who makes a request: a signed-in account, named by its uid and the digest of its session
// token (the database checks both against the account's stored state on every request), nobody,
// or the server side and callable functions, which run with administrator rights.
struct CloudCaller {
    std::optional<QString> uid;
    bool admin = false;
    QByteArray sessionDigest;

    static CloudCaller unauthenticated() { return {}; }
    static CloudCaller signedIn(const QString &uid, const QByteArray &sessionDigest) { return {uid, false, sessionDigest}; }
    static CloudCaller administrator() { return {std::nullopt, true, {}}; }

    bool isAuthenticated() const { return admin || (uid && !uid->isEmpty()); }
};

} // namespace quorvalin
