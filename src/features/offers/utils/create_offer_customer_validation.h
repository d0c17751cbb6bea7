#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

// The two required customer fields of an offer. Each gives an error key or nothing; an absent
// text counts as empty.
namespace CreateOfferCustomerValidation {

// "create_offer_customer_title_required" when blank after trimming.
std::optional<QString> validateCustomerTitle(const std::optional<QString> &text);
// "create_offer_city_required" when blank after trimming.
std::optional<QString> validateCity(const std::optional<QString> &text);

} // namespace CreateOfferCustomerValidation

} // namespace quorvalin
