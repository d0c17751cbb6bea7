/*
 * Checks how past offers feed the customer fields of a new one, and which texts those fields
 * refuse. Offers are reduced to distinct titles, cities and contact names, a typed text narrows
 * such a list, and a chosen title leads back to the newest offer of that customer. Title
 * comparison ignores outer spaces and letter case, with the Turkish dotted and dotless i treated
 * alike. The last test covers the required title and city.
 */
#include "features/offers/utils/create_offer_customer_validation.h"
#include "features/offers/utils/offer_customer_suggestions.h"
#include "support/edit_offer_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quorvalin;
using quorvalin::test::editableOfferWith;

namespace {

// The hour is fixed at nine, so the day alone decides which offer is newer. Contact and phone stay
// empty unless a test passes them.
Offer suggestionOffer(const QString &id, const QDate &day, const QString &title, const QString &city = QStringLiteral("Ankara"),
                      const QString &contact = QString(), const QString &phone = QString())
{
    return editableOfferWith(
        [&](Offer::Fields &f) {
            f.date = QDateTime(day, QTime(9, 0));
            f.customerTitle = title;
            f.city = city;
            f.contactName = contact;
            f.contactPhone = phone;
        },
        id);
}

TEST(OfferCustomerSuggestionsTest, DistinctValuesKeepTheNewestSpellingAndIgnoreTheCaseOfEveryI)
{
    // Newest first the order is A2, A3, A1, A4. A2 therefore gives the trimmed spelling IŞIK Yapı
    // and A1 is dropped as its duplicate. A blank value removes an offer from that one list only:
    // A4 has no title but still adds Bursa, and A3 has no city but still adds Acme.
    const std::vector<Offer> offers = {
        suggestionOffer("A1", QDate(2025, 1, 1), QStringLiteral("ışık yapı"), QStringLiteral("izmir")),
        suggestionOffer("A2", QDate(2025, 3, 1), QStringLiteral("  IŞIK Yapı "), QStringLiteral("İZMİR")),
        suggestionOffer("A3", QDate(2025, 2, 1), QStringLiteral("Acme"), QStringLiteral("   ")),
        suggestionOffer("A4", QDate(2024, 12, 1), QStringLiteral(""), QStringLiteral("Bursa")),
    };
    EXPECT_EQ(OfferCustomerSuggestions::distinctCustomerTitles(offers), (QStringList{QStringLiteral("IŞIK Yapı"), QStringLiteral("Acme")}));
    EXPECT_EQ(OfferCustomerSuggestions::distinctAddresses(offers), (QStringList{QStringLiteral("İZMİR"), QStringLiteral("Bursa")}));
    EXPECT_TRUE(OfferCustomerSuggestions::distinctContactNames(offers).isEmpty());
}

TEST(OfferCustomerSuggestionsTest, FilterShowsAtMostEightOptionsContainingTheTypedText)
{
    QStringList options;
    for (int i = 1; i <= 12; ++i)
        options << QStringLiteral("Firma %1").arg(i);
    options << QStringLiteral("İstanbul Su");

    // No text and blank text both mean no filter, so the first eight of the thirteen options come
    // back in their order.
    EXPECT_EQ(OfferCustomerSuggestions::filterOptions(options, QString()), options.mid(0, 8));
    EXPECT_EQ(OfferCustomerSuggestions::filterOptions(options, QStringLiteral("  ")), options.mid(0, 8));
    // Matching looks for the text inside the option, so firma 1 also finds 10, 11 and 12.
    EXPECT_EQ(OfferCustomerSuggestions::filterOptions(options, QStringLiteral("firma 1")),
              (QStringList{QStringLiteral("Firma 1"), QStringLiteral("Firma 10"), QStringLiteral("Firma 11"), QStringLiteral("Firma 12")}));
    EXPECT_EQ(OfferCustomerSuggestions::filterOptions(options, QStringLiteral("ISTANBUL")), QStringList{QStringLiteral("İstanbul Su")});
    // Literal text: a pattern character is just a character.
    EXPECT_TRUE(OfferCustomerSuggestions::filterOptions(options, QStringLiteral("Firma .*")).isEmpty());
}

TEST(OfferCustomerSuggestionsTest, LatestOfferForATitleIsTheNewestOfThatCustomer)
{
    const std::vector<Offer> offers = {
        suggestionOffer("B1", QDate(2025, 1, 1), QStringLiteral("Işık Yapı"), QStringLiteral("Izmir"), QStringLiteral("Old Contact"),
                        QStringLiteral("+905321234567")),
        suggestionOffer("B2", QDate(2025, 4, 1), QStringLiteral("IŞIK YAPI"), QStringLiteral("Ankara"), QStringLiteral("New Contact")),
        suggestionOffer("B3", QDate(2025, 5, 1), QStringLiteral("Other"), QStringLiteral("Bursa")),
    };
    // B3 is newer than B2 but belongs to another title. B1 and B2 match the typed title although
    // their cities differ, and the April offer wins.
    const std::optional<Offer> latest = OfferCustomerSuggestions::latestOfferForCustomerTitle(offers, QStringLiteral(" ışık yapı"));
    ASSERT_TRUE(latest.has_value());
    EXPECT_EQ(latest->id(), QStringLiteral("B2"));
    EXPECT_FALSE(OfferCustomerSuggestions::latestOfferForCustomerTitle(offers, QStringLiteral("   ")).has_value());
    // The whole title must match here, unlike in filterOptions, where a part is enough.
    EXPECT_FALSE(OfferCustomerSuggestions::latestOfferForCustomerTitle(offers, QStringLiteral("Işık")).has_value());
}

TEST(CreateOfferCustomerValidationTest, TitleAndCityRefuseOnlyBlankTexts)
{
    struct Case {
        std::optional<QString> text;
        bool refused;
    };
    const Case cases[] = {
        {std::nullopt, true}, {QString(), true}, {QStringLiteral(" \n\t "), true}, {QStringLiteral("x"), false}, {QStringLiteral(" Acme "), false},
    };
    for (const Case &c : cases) {
        // The validators return a message key when they refuse and no value when they accept.
        // Outer spaces around real text, as in " Acme ", are no reason to refuse.
        EXPECT_EQ(CreateOfferCustomerValidation::validateCustomerTitle(c.text),
                  c.refused ? std::optional<QString>(QStringLiteral("create_offer_customer_title_required")) : std::nullopt);
        EXPECT_EQ(CreateOfferCustomerValidation::validateCity(c.text),
                  c.refused ? std::optional<QString>(QStringLiteral("create_offer_city_required")) : std::nullopt);
    }
}

} // namespace
