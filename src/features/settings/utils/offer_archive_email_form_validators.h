#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace quorvalin {

// The field checks of the archive e-mail settings. Each takes whether archive e-mail is switched
// on and the field's text, and gives the text key of the error to show under the field, or
// nothing when the text is fine. A switched-off configuration is never checked.
namespace OfferArchiveEmailFormValidators {

inline constexpr std::int64_t kMinPort = 1;
inline constexpr std::int64_t kMaxPort = 65535;

// "please_enter_value" for a missing text or one of blanks only.
std::optional<QString> requiredWhenEnabled(bool enabled, const std::optional<QString> &text);
// "please_enter_value" for a missing or blank text; "offer_archive_email_invalid_port" when the
// trimmed text is no whole number from 1 to 65535.
std::optional<QString> validatePort(bool enabled, const std::optional<QString> &text);
// "please_enter_value" for a missing or blank text; "invalid_email" when the trimmed text is no
// address (TextParsingHelpers::isValidEmail).
std::optional<QString> validateEmail(bool enabled, const std::optional<QString> &text);

// The trimmed text as a whole decimal number (an optional sign, then digits), or nothing.
std::optional<std::int64_t> parsePort(const QString &text);

} // namespace OfferArchiveEmailFormValidators

} // namespace quorvalin
