#pragma once

#include <exception>

namespace quorvalin {

// The revision offer's number already belongs to an ordinary offer or to another order's
// revision; the caller shows "order_revision_offer_conflict" and writes nothing.
class RevisionOfferConflictException : public std::exception {
public:
    const char *what() const noexcept override { return "the revision offer number belongs to another record"; }
};

} // namespace quorvalin
