/*
 * Pins how a company profile becomes the header of an offer PDF. OfferPdfBranding::resolve() takes
 * an optional profile, carries its texts over and decodes its two base64 logos; the result then
 * tells whether there are company details and whether the default offer title is shown. After one
 * test without a profile and one with a full profile, two parameterized tables set a single logo
 * or a single text at a time, so a failing case names the field that caused it.
 */
#include "features/offers/models/offer_pdf_branding.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

TEST(OfferPdfBrandingTest, NoProfileGivesTheDefaultTitle)
{
    const OfferPdfBranding branding = OfferPdfBranding::resolve(std::nullopt);
    EXPECT_EQ(branding, OfferPdfBranding{});
    EXPECT_FALSE(branding.hasCompanyHeaderDetails());
    EXPECT_TRUE(branding.shouldShowDefaultOfferTitle());
}

TEST(OfferPdfBrandingTest, CopiesTheTextsAndDecodesTheLogos)
{
    // The length covers the 4 escaped bytes and the 11 characters after them, without the closing
    // NUL; it has to change along with the text.
    const QByteArray logo("\xff\xd8\xff\xe0 jpeg bytes", 15);
    OfferCompanyProfile::Fields fields;
    fields.companyName = QStringLiteral("Quorvalin");
    fields.address = QStringLiteral("Kemalpaşa\nİzmir");
    fields.phone = QStringLiteral("+90 232 000 00 00");
    fields.contactLine = QStringLiteral("sales@quorvalin.example");
    fields.taxOfficeInfo = QStringLiteral("Kemalpaşa V.D. 123");
    fields.jurisdictionCity = QStringLiteral("İzmir");
    fields.leftLogoBase64 = QString::fromLatin1(logo.toBase64());
    // Blanks in front and a newline behind must not spoil the decoding: the right logo has to come
    // out equal to the unpadded left one.
    fields.rightLogoBase64 = QStringLiteral("  ") + QString::fromLatin1(logo.toBase64()) + QStringLiteral("\n");
    const OfferPdfBranding branding = OfferPdfBranding::resolve(OfferCompanyProfile(fields));
    EXPECT_EQ(branding.companyName, QStringLiteral("Quorvalin"));
    EXPECT_EQ(branding.address, QStringLiteral("Kemalpaşa\nİzmir"));
    EXPECT_EQ(branding.jurisdictionCity, QStringLiteral("İzmir"));
    EXPECT_EQ(branding.leftLogo, logo);
    EXPECT_EQ(branding.rightLogo, logo);
    EXPECT_FALSE(branding.shouldShowDefaultOfferTitle());
}

struct BrandingLogoCase {
    const char *name;
    std::optional<QString> base64;
    bool present;
};

class OfferPdfBrandingLogoTest : public ::testing::TestWithParam<BrandingLogoCase> {};

// No text is set in these profiles, so the left logo alone decides about the title.
TEST_P(OfferPdfBrandingLogoTest, LogosThatDoNotDecodeAreLeftOut)
{
    OfferCompanyProfile::Fields fields;
    fields.leftLogoBase64 = GetParam().base64;
    const OfferPdfBranding branding = OfferPdfBranding::resolve(OfferCompanyProfile(fields));
    EXPECT_EQ(branding.leftLogo.has_value(), GetParam().present);
    // One logo alone is a branded header.
    EXPECT_EQ(branding.shouldShowDefaultOfferTitle(), !GetParam().present);
}

// Each name becomes part of a test name, so it has to be unique and free of spaces. "====" is
// padding without data, so it counts as no logo, while "AQID" decodes to the three bytes 1, 2, 3.
INSTANTIATE_TEST_SUITE_P(
    Logos, OfferPdfBrandingLogoTest,
    ::testing::Values(BrandingLogoCase{"missing", std::nullopt, false}, BrandingLogoCase{"empty", QString(), false},
                      BrandingLogoCase{"blank", QStringLiteral("   "), false},
                      BrandingLogoCase{"notBase64", QStringLiteral("@@not base64@@"), false},
                      BrandingLogoCase{"decodesToNothing", QStringLiteral("===="), false},
                      BrandingLogoCase{"valid", QStringLiteral("AQID"), true}),
    [](const auto &info) { return std::string(info.param.name); });

// Builds a profile with at most one text set. The argument is an index from 0 to 5, or negative
// for none; nothing checks the upper bound.
OfferCompanyProfile::Fields brandingFields(int filled)
{
    OfferCompanyProfile::Fields fields;
    // The order here gives the case numbers below their meaning: 4 is the tax office, 5 the
    // jurisdiction city. Moving an entry silently changes what a case tests.
    QString *texts[] = {&fields.companyName, &fields.address,       &fields.phone,
                        &fields.contactLine, &fields.taxOfficeInfo, &fields.jurisdictionCity};
    if (filled >= 0)
        *texts[filled] = QStringLiteral("x");
    return fields;
}

struct BrandingDetailCase {
    const char *name;
    // The one text set (in profile order), -1 for none.
    int filled;
    bool details;
};

class OfferPdfBrandingDetailTest : public ::testing::TestWithParam<BrandingDetailCase> {};

// With no logo in the profile, the title must be the exact opposite of the details. Index 5 is the
// exception among the texts: the city is copied but does not count as a header.
TEST_P(OfferPdfBrandingDetailTest, AnyHeaderTextButTheJurisdictionCityMakesABrandedHeader)
{
    const OfferPdfBranding branding = OfferPdfBranding::resolve(OfferCompanyProfile(brandingFields(GetParam().filled)));
    EXPECT_EQ(branding.hasCompanyHeaderDetails(), GetParam().details);
    EXPECT_EQ(branding.shouldShowDefaultOfferTitle(), !GetParam().details);
}

INSTANTIATE_TEST_SUITE_P(
    Details, OfferPdfBrandingDetailTest,
    ::testing::Values(BrandingDetailCase{"nothing", -1, false}, BrandingDetailCase{"name", 0, true},
                      BrandingDetailCase{"address", 1, true}, BrandingDetailCase{"phone", 2, true},
                      BrandingDetailCase{"contact", 3, true}, BrandingDetailCase{"taxOffice", 4, true},
                      BrandingDetailCase{"jurisdictionOnly", 5, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace quorvalin
