#pragma once

#include <QString>

namespace quorvalin {

// The create offer form as the user left it, with what the offer takes from elsewhere: the
// generated number, the configurator's payment type and the controller's default one.
struct CreateOfferFormValues {
    QString customerTitle;
    QString city;
    QString contactName;
    QString contactPhone;
    QString phoneCountry;
    QString quantityText;
    QString offerNumberText;
    QString generatedOfferNumber;
    QString currency;
    bool isVatFree = false;
    QString specialNotes;
    QString configuratorPaymentType;
    QString initialPaymentType;
};

} // namespace quorvalin
