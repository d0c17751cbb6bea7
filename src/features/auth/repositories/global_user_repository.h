#pragma once

namespace quorvalin {

// The global user records that map an account to its company (cloud only).
class GlobalUserRepository {
public:
    virtual ~GlobalUserRepository() = default;
};

} // namespace quorvalin
