#pragma once

#include <exception>

namespace quorvalin {

// A new company was not written: the uid or the e-mail is empty after trimming.
class TenantBootstrapException : public std::exception {
public:
    const char *what() const noexcept override { return "tenant bootstrap refused"; }
};

} // namespace quorvalin
