/*
 * Checks the company details used for offers: reading them from a CloudMap, writing them back and
 * comparing two profiles. Texts are trimmed and default to empty, while a logo is optional and a
 * blank one counts as none. The writer mirrors this by always writing the six texts and adding a
 * logo key only when there is content. The equality function is used for the round trip and is
 * then tested itself, field by field.
 */
#include "features/offers/models/offer_company_profile.h"
#include "platform/errors/type_error.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvalin;

namespace {

// The values are matched to the members of Fields by position, so reordering those members would
// move the texts without a compile error. Both logos are filled and differ, so swapping them would
// show.
OfferCompanyProfile::Fields fullProfileFields()
{
    return {"Quorvalin Tank A.Ş.", "Organize Sanayi 4. Cad. No 12", "+90 212 555 00 00", "info@example.test · example.test",
            "Kozyatağı VD 1234567890", "İstanbul", QString("LEFTJPEG"), QString("RIGHTJPEG")};
}

} // namespace

TEST(OfferCompanyProfileTest, ReadingTrimsTextsAndBlankLogosAreNoLogos)
{
    // The address is null and three texts are missing; all four must read as empty. updatedAt has
    // no counterpart in the profile and must not disturb the reading.
    const OfferCompanyProfile profile = OfferCompanyProfile::fromFirestore({{"companyName", "  Quorvalin Tank A.Ş. "},
                                                                            {"address", nullptr},
                                                                            {"phone", "\t+90 212 555 00 00\n"},
                                                                            {"leftLogoBase64", "   "},
                                                                            {"rightLogoBase64", " QUJD "},
                                                                            {"updatedAt", CloudTimestamp(5)}});
    EXPECT_EQ(profile.companyName(), "Quorvalin Tank A.Ş.");
    EXPECT_EQ(profile.address(), "");
    EXPECT_EQ(profile.phone(), "+90 212 555 00 00");
    EXPECT_EQ(profile.contactLine(), "");
    EXPECT_EQ(profile.taxOfficeInfo(), "");
    EXPECT_EQ(profile.jurisdictionCity(), "");
    EXPECT_EQ(profile.leftLogoBase64(), std::nullopt);
    // The logo text is only trimmed, not decoded: " QUJD " stays Base64 as "QUJD".
    EXPECT_EQ(profile.rightLogoBase64(), QString("QUJD"));
    EXPECT_EQ(OfferCompanyProfile::fromFirestore({}).fields(), OfferCompanyProfile::Fields{});

    // Being lenient about null and missing keys does not extend to a wrong type, for texts and
    // logos alike.
    for (const char *key : {"companyName", "jurisdictionCity", "leftLogoBase64"})
        EXPECT_THROW(OfferCompanyProfile::fromFirestore({{QString::fromLatin1(key), 42}}), TypeError) << key;
}

TEST(OfferCompanyProfileTest, TheStoredFormWritesTheSixTextsAlwaysAndLogosOnlyWhenPresent)
{
    const OfferCompanyProfile full(fullProfileFields());
    EXPECT_EQ(full.toFirestore().keys(), QStringList({"companyName", "address", "phone", "contactLine", "taxOfficeInfo", "jurisdictionCity",
                                                      "leftLogoBase64", "rightLogoBase64"}));
    EXPECT_TRUE(offerCompanyProfileEquals(OfferCompanyProfile::fromFirestore(full.toFirestore()), full));

    OfferCompanyProfile::Fields withoutLogos = fullProfileFields();
    withoutLogos.leftLogoBase64.reset();
    // Present but empty, next to a left logo that is not present at all. Neither may produce a
    // key.
    withoutLogos.rightLogoBase64 = QString();
    EXPECT_EQ(OfferCompanyProfile(withoutLogos).toFirestore().keys(),
              QStringList({"companyName", "address", "phone", "contactLine", "taxOfficeInfo", "jurisdictionCity"}));
    // An empty text is written as "" and not left out.
    EXPECT_EQ(OfferCompanyProfile().toFirestore().value("companyName"), CloudValue(""));
}

TEST(OfferCompanyProfileTest, EqualityComparesAllEightFields)
{
    using Change = std::function<void(OfferCompanyProfile::Fields &)>;
    // One change for each of the eight fields. A field added to the profile needs an entry here,
    // or the comparison could ignore it unnoticed.
    const std::pair<const char *, Change> changes[] = {
        {"companyName", [](auto &f) { f.companyName += "x"; }},
        {"address", [](auto &f) { f.address += "x"; }},
        {"phone", [](auto &f) { f.phone += "x"; }},
        {"contactLine", [](auto &f) { f.contactLine += "x"; }},
        {"taxOfficeInfo", [](auto &f) { f.taxOfficeInfo += "x"; }},
        {"jurisdictionCity", [](auto &f) { f.jurisdictionCity += "x"; }},
        {"left logo removed", [](auto &f) { f.leftLogoBase64.reset(); }},
        {"right logo changed", [](auto &f) { f.rightLogoBase64 = QString("OTHER"); }},
    };
    const OfferCompanyProfile base(fullProfileFields());
    EXPECT_TRUE(offerCompanyProfileEquals(base, OfferCompanyProfile(fullProfileFields())));
    for (const auto &[what, change] : changes) {
        // Starts again from the full profile, so a difference found can only come from this one
        // change.
        OfferCompanyProfile::Fields fields = fullProfileFields();
        change(fields);
        EXPECT_FALSE(offerCompanyProfileEquals(base, OfferCompanyProfile(fields))) << what;
        // Compared in both directions, since a comparison that looks at a logo only when the first
        // profile has one would pass one way round.
        EXPECT_FALSE(offerCompanyProfileEquals(OfferCompanyProfile(fields), base)) << what;
    }
    EXPECT_TRUE(offerCompanyProfileEquals(OfferCompanyProfile(), OfferCompanyProfile()));
}
