#pragma once

namespace quorvalin {

// The company's offers, in the cloud with a local copy or only locally.
class OfferRepository {
public:
    virtual ~OfferRepository() = default;
};

} // namespace quorvalin
