#pragma once

namespace quorvalin {

// Revisions of production orders, in the cloud with a local copy or only locally.
class OrderRevisionRepository {
public:
    virtual ~OrderRevisionRepository() = default;
};

} // namespace quorvalin
