#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

// Who makes a request: the signed-in account's uid (none when nobody is signed in), or the
// server side and callable functions, which run with administrator rights.
struct CloudCaller {
    std::optional<QString> uid;
    bool admin = false;

    static CloudCaller unauthenticated() { return {}; }
    static CloudCaller user(const QString &uid) { return {uid, false}; }
    static CloudCaller administrator() { return {std::nullopt, true}; }

    bool isAuthenticated() const { return admin || (uid && !uid->isEmpty()); }
};

} // namespace quorvalin
