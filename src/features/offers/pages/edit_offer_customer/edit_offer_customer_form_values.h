#pragma once

#include <QString>

namespace quorvalin {

// The customer form as typed: the four texts (the phone in national or international form) and
// the phone's country (ISO code).
struct EditOfferCustomerFormValues {
    QString customerTitle;
    QString city;
    QString contactName;
    QString contactPhone;
    QString phoneCountry;

    bool operator==(const EditOfferCustomerFormValues &) const = default;
};

} // namespace quorvalin
