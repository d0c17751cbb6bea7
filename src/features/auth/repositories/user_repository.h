#pragma once

namespace quorvalin {

// The company's user records, in the cloud with a local copy or only locally.
class UserRepository {
public:
    virtual ~UserRepository() = default;
};

} // namespace quorvalin
