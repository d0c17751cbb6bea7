/*
 * Both public checks run the same blank test and differ only in the error key they hand to it.
 */
#include "features/offers/utils/create_offer_customer_validation.h"

namespace quorvalin::CreateOfferCustomerValidation {

namespace {

std::optional<QString> requiredCustomerText(const std::optional<QString> &text, const char *errorKey)
{
    // The absent case is tested first because an empty optional must not be dereferenced. Trimming
    // serves the test alone, so the caller still holds the untrimmed text.
    if (!text || text->trimmed().isEmpty())
        return QString::fromLatin1(errorKey);
    return std::nullopt;
}

} // namespace

std::optional<QString> validateCustomerTitle(const std::optional<QString> &text)
{
    return requiredCustomerText(text, "create_offer_customer_title_required");
}

std::optional<QString> validateCity(const std::optional<QString> &text)
{
    return requiredCustomerText(text, "create_offer_city_required");
}

} // namespace quorvalin::CreateOfferCustomerValidation
