/*
 * Maps the form's values onto the offer builder's input with pure functions that keep no state.
 * The entry point is collect, which leans on the helpers above it to fill blank or unusable texts,
 * so a half-filled form still gives a usable input instead of an error.
 */
#include "features/offers/pages/create_offer/create_offer_value_collector.h"

#include "common/utils/contact_phone_number.h"

namespace quorvalin::CreateOfferValueCollector {

std::int64_t parseQuantity(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 1;
    // Only ASCII digits pass, so "-3", "1.5" and "12a" all give 1, while " 12 " gives 12 and "0"
    // stays 0.
    for (const QChar character : trimmed) {
        if (character < QLatin1Char('0') || character > QLatin1Char('9'))
            return 1;
    }
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    // A digit string too long for 64 bits fails here and also becomes 1.
    return ok ? std::int64_t(value) : 1;
}

QString offerNumber(const QString &fieldText, const QString &generated)
{
    const QString trimmed = fieldText.trimmed();
    return trimmed.isEmpty() ? generated : trimmed;
}

QString paymentType(const QString &configuratorPaymentType, const QString &initialPaymentType)
{
    // Only an empty text falls back; unlike the offer number, nothing is trimmed.
    return configuratorPaymentType.isEmpty() ? initialPaymentType : configuratorPaymentType;
}

CreateOfferController::OfferInput collect(const CreateOfferFormValues &values)
{
    CreateOfferController::OfferInput input;
    input.customerTitle = values.customerTitle;
    input.city = values.city;
    input.contactName = values.contactName;
    input.contactPhone = ContactPhoneNumber::normalizeInputToE164(values.contactPhone, values.phoneCountry);
    input.currency = values.currency;
    input.isVatFree = values.isVatFree;
    input.offerNumber = offerNumber(values.offerNumberText, values.generatedOfferNumber);
    input.paymentType = paymentType(values.configuratorPaymentType, values.initialPaymentType);
    input.quantity = parseQuantity(values.quantityText);
    input.specialNotes = values.specialNotes;
    return input;
}

} // namespace quorvalin::CreateOfferValueCollector
