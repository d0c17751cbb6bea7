#pragma once

namespace quorvalin {

// The company's production orders, in the cloud with a local copy or only locally.
class OrderRepository {
public:
    virtual ~OrderRepository() = default;
};

} // namespace quorvalin
