#pragma once

namespace quorvalin {

// The signed-in users' active sessions and session events (cloud only).
class SessionRepository {
public:
    virtual ~SessionRepository() = default;
};

} // namespace quorvalin
