#pragma once

#include "features/offers/models/offer_company_profile.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace quorvalin {

// The company data printed in the header and under the seller's signature of documents: six
// trimmed texts (empty when not set) and the two logos as image bytes.
struct OfferPdfBranding {
    QString companyName;
    QString address;
    QString phone;
    QString contactLine;
    QString taxOfficeInfo;
    QString jurisdictionCity;
    std::optional<QByteArray> leftLogo;
    std::optional<QByteArray> rightLogo;

    bool operator==(const OfferPdfBranding &other) const = default;

    // The jurisdiction city does not count: it is printed in the contract, not the header.
    bool hasCompanyHeaderDetails() const;
    bool shouldShowDefaultOfferTitle() const;

    // Without a profile: no texts, no logos. A logo whose Base64 does not decode, or decodes to
    // nothing, is left out.
    static OfferPdfBranding resolve(const std::optional<OfferCompanyProfile> &profile);
    // The signed-in company's profile; the fetch's failures (the connectivity guard's among them)
    // reach the caller.
    static QCoro::Task<OfferPdfBranding> loadForActiveTenant();
};

} // namespace quorvalin
