/*
 * Checks that contact details are filled in; a phone that passes this test goes on to the shared
 * phone rule, whose result is returned unchanged.
 */
#include "features/offers/utils/create_order_contact_validation.h"

#include "common/utils/contact_phone_number.h"

namespace quorvalin::CreateOrderContactValidation {

std::optional<QString> validateRequiredContactName(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return QStringLiteral("order_create_contact_name_required");
    return std::nullopt;
}

std::optional<QString> validateRequiredPhone(const std::optional<QString> &text, const QString &country)
{
    if (!text || text->trimmed().isEmpty())
        return QStringLiteral("order_create_phone_required");
    // Blank text has already returned its own key, so the optional rule here only judges the form
    // of a phone that was entered.
    return ContactPhoneNumber::validateOptional(text, country);
}

} // namespace quorvalin::CreateOrderContactValidation
