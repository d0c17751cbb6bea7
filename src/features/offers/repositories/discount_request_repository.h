#pragma once

namespace quorvalin {

// Discount requests on offers, in the cloud with a local copy or only locally.
class DiscountRequestRepository {
public:
    virtual ~DiscountRequestRepository() = default;
};

} // namespace quorvalin
