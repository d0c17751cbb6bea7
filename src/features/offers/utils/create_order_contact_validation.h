#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

// The contact checks of order creation, also used by the offer customer card when an offer's
// contact details are required. Each gives an error key or nothing.
namespace CreateOrderContactValidation {

// "order_create_contact_name_required" when absent or blank after trimming.
std::optional<QString> validateRequiredContactName(const std::optional<QString> &text);
// "order_create_phone_required" when absent or blank; else the optional phone rule for the
// country ("create_offer_phone_format_error" for a number that is not valid there).
std::optional<QString> validateRequiredPhone(const std::optional<QString> &text, const QString &country);

} // namespace CreateOrderContactValidation

} // namespace quorvalin
