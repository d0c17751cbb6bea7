/*
 * Checks form texts in shared steps: no error when archive e-mail is off, the missing-value key
 * for blank text, then the rule of the field itself. Number parsing is kept apart from the range
 * check, so the port limits are applied in validatePort alone.
 */
#include "features/settings/utils/offer_archive_email_form_validators.h"

#include "core/utils/text_parsing_helpers.h"

namespace quorvalin::OfferArchiveEmailFormValidators {

namespace {

const QString kPleaseEnterValue = QStringLiteral("please_enter_value");

bool isBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

} // namespace

std::optional<QString> requiredWhenEnabled(bool enabled, const std::optional<QString> &text)
{
    if (!enabled)
        return std::nullopt;
    if (isBlank(text))
        return kPleaseEnterValue;
    return std::nullopt;
}

std::optional<QString> validatePort(bool enabled, const std::optional<QString> &text)
{
    if (!enabled)
        return std::nullopt;
    if (isBlank(text))
        return kPleaseEnterValue;
    const std::optional<std::int64_t> port = parsePort(*text);
    // "70000" and "-5" parse as numbers and fail on the range, while "587a" already fails to
    // parse; all three give the same key.
    if (!port || *port < kMinPort || *port > kMaxPort)
        return QStringLiteral("offer_archive_email_invalid_port");
    return std::nullopt;
}

std::optional<QString> validateEmail(bool enabled, const std::optional<QString> &text)
{
    if (!enabled)
        return std::nullopt;
    if (isBlank(text))
        return kPleaseEnterValue;
    if (!TextParsingHelpers::isValidEmail(text->trimmed()))
        return QStringLiteral("invalid_email");
    return std::nullopt;
}

std::optional<std::int64_t> parsePort(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype digitsFrom = trimmed.startsWith(QLatin1Char('+')) || trimmed.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Catches a lone sign as well as empty text: for "+" the size and digitsFrom are both 1.
    if (trimmed.size() == digitsFrom)
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < trimmed.size(); ++i) {
        // Only ASCII digits pass, so inner blanks and separators are refused before the
        // conversion.
        if (trimmed.at(i) < QLatin1Char('0') || trimmed.at(i) > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok, 10);
    // Digits alone do not guarantee a fit: a value beyond 64 bits clears ok.
    if (!ok)
        return std::nullopt;
    return std::int64_t(value);
}

} // namespace quorvalin::OfferArchiveEmailFormValidators
