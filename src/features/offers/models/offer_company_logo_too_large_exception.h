#pragma once

#include <exception>

namespace quorvalin {

// A prepared logo above the stored limit (OfferCompanyLogoService::kMaxLogoBytes). The settings
// page shows offer_company_profile_logo_too_large for it.
class OfferCompanyLogoTooLargeException : public std::exception {
public:
    const char *what() const noexcept override { return "the logo is too large"; }
};

} // namespace quorvalin
