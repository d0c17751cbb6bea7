#pragma once

#include <exception>

namespace quorvalin {

// The discount request acted on is no longer pending: another member or device changed it
// first. Screens reload and say so ("discount_request_stale_state").
class DiscountRequestStaleStateException : public std::exception {
public:
    const char *what() const noexcept override { return "the discount request is no longer pending"; }
};

} // namespace quorvalin
