/*
 * Checks typed reasons in two steps, content and then length, with the limit taken from
 * DiscountRequestPolicy.
 */
#include "features/offers/utils/discount_request_reason_validation.h"

#include "features/offers/utils/discount_request_policy.h"

namespace quorvalin {

bool DiscountRequestReasonValidation::hasValidContent(const QString &text)
{
    return !text.trimmed().isEmpty();
}

bool DiscountRequestReasonValidation::isAcceptable(const QString &text)
{
    // Surrounding blanks do not count towards the limit, but QString counts UTF-16 units, so many
    // emoji count as two.
    return hasValidContent(text) && text.trimmed().size() <= DiscountRequestPolicy::maxReasonLength;
}

int DiscountRequestReasonValidation::maxLength()
{
    return DiscountRequestPolicy::maxReasonLength;
}

} // namespace quorvalin
