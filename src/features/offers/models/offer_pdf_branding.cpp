/*
 * Builds the company data for printed documents from a stored profile. loadForActiveTenant()
 * fetches the profile and passes it to resolve(), which copies the texts and decodes the logos;
 * the two predicates then tell the layout what the header can show.
 */
#include "features/offers/models/offer_pdf_branding.h"

#include "features/offers/services/firestore_offer_company_profile_service.h"

namespace quorvalin {

namespace {

std::optional<QByteArray> brandingDecodeLogo(const std::optional<QString> &base64)
{
    if (!base64 || base64->trimmed().isEmpty())
        return std::nullopt;
    // The abort flag makes one stray character reject the whole logo instead of being skipped.
    // Characters outside Latin-1 become "?" in toLatin1() and so fail here too.
    const auto decoded = QByteArray::fromBase64Encoding(base64->trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return decoded.decoded;
}

} // namespace

bool OfferPdfBranding::hasCompanyHeaderDetails() const
{
    return !companyName.isEmpty() || !address.isEmpty() || !phone.isEmpty() || !contactLine.isEmpty()
        || !taxOfficeInfo.isEmpty();
}

bool OfferPdfBranding::shouldShowDefaultOfferTitle() const
{
    // A single logo or header text is enough to drop the default title; a jurisdiction city alone
    // is not.
    return !leftLogo && !rightLogo && !hasCompanyHeaderDetails();
}

OfferPdfBranding OfferPdfBranding::resolve(const std::optional<OfferCompanyProfile> &profile)
{
    if (!profile)
        return {};
    return OfferPdfBranding{.companyName = profile->companyName(),
                            .address = profile->address(),
                            .phone = profile->phone(),
                            .contactLine = profile->contactLine(),
                            .taxOfficeInfo = profile->taxOfficeInfo(),
                            .jurisdictionCity = profile->jurisdictionCity(),
                            .leftLogo = brandingDecodeLogo(profile->leftLogoBase64()),
                            .rightLogo = brandingDecodeLogo(profile->rightLogoBase64())};
}

QCoro::Task<OfferPdfBranding> OfferPdfBranding::loadForActiveTenant()
{
    // Lives in the coroutine frame, so it outlasts the fetch awaited below.
    const FirestoreOfferCompanyProfileService service;
    auto fetch = service.fetch();
    const std::optional<OfferCompanyProfile> profile = co_await std::move(fetch);
    co_return resolve(profile);
}

} // namespace quorvalin
