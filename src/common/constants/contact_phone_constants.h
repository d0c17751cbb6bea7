#pragma once

#include <QString>

namespace quorvalin {

// Per-country constants of contact phones.
namespace ContactPhoneConstants {

// The country calling code as digits without "+" ("90" for TR), from the phone-number
// library's data; empty for a code the library does not know.
QString dialCode(const QString &country);
// "contact_phone_country_" followed by the lower-case code.
QString countryNameKey(const QString &country);

} // namespace ContactPhoneConstants

} // namespace quorvalin
