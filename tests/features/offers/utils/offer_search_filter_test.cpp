#include "features/offers/utils/offer_search_filter.h"

#include "features/offers/utils/offer_rules_test_support.h"
#include "features/offers/utils/offer_search_normalize.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

Offer searchedOffer()
{
    return ruleOffer([](Offer::Fields &f) {
        f.customerTitle = QStringLiteral("Işık Yapı A.Ş.");
        f.city = QStringLiteral("İSTANBUL");
        f.contactName = QStringLiteral("Hakan Demir");
        f.contactPhone = QStringLiteral("+90 500 111 22 33");
        f.offerNumber = QStringLiteral("18F3A0B1C2");
        f.material = QStringLiteral("Galvaniz sac (S350)");
    });
}

} // namespace

TEST(OfferSearchFilterTest, normalisingFoldsEveryFormOfTheLetterIAndTheTurkishMarks)
{
    const struct {
        const char *text;
        const char *normalised;
    } cases[] = {
        {"  ISIK  ", "isik"},
        {"Işık", "isik"},
        {"İSTANBUL", "istanbul"},
        {"ıİiI", "iiii"},
        {"ÇAĞRI ÖZÜŞ", "cagri ozus"},
        {"Müller Straße", "muller straße"},
        {"ÀÉÎ Ω", "àéî ω"},
        {"\xF0\x90\x90\x80x", "\xF0\x90\x90\xA8x"},
        {"", ""},
        {" \t ", ""},
        // The character that parts a record's fields never reaches a text or a query.
        {"a\xEF\xBF\xBF" "b", "ab"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OfferSearchNormalize::normalize(QString::fromUtf8(c.text)), QString::fromUtf8(c.normalised)) << c.text;
}

TEST(OfferSearchFilterTest, aSearchFindsAnyFieldByTextOrAPhoneByItsDigits)
{
    const Offer offer = searchedOffer();
    const struct {
        const char *search;
        std::optional<QString> preparedBy;
        bool matches;
    } cases[] = {
        {"ISIK", std::nullopt, true},
        {"ışık yapı", std::nullopt, true},
        {"isik yapi", std::nullopt, true},
        {"istanbul", std::nullopt, true},
        {"hakan", std::nullopt, true},
        {"18f3", std::nullopt, true},
        {"s350", std::nullopt, true},
        {"0500 111", std::nullopt, true},
        {"(500) 111-22", std::nullopt, true},
        {"+90 500", std::nullopt, true},
        {"500 112", std::nullopt, false},
        {"ankara", std::nullopt, false},
        {"ayşe", QStringLiteral("Ayşe Kaya"), true},
        {"ayşe", std::nullopt, false},
        // Letters alone never compare digits: "a.ş." holds no digit, and "x" is nowhere.
        {"x", std::nullopt, false},
        // Literal text: no pattern characters.
        {".*", std::nullopt, false},
        {"a.ş.", std::nullopt, true},
        {"", std::nullopt, true},
        {"    ", std::nullopt, true},
        // Never across two fields: the title's end and the city, the phone's and the number's digits.
        {"a.ş.istanbul", std::nullopt, false},
        {"3318", std::nullopt, false},
    };
    for (const auto &c : cases) {
        const QString search = QString::fromUtf8(c.search);
        EXPECT_EQ(OfferSearchFilter::matches(offer, c.preparedBy, search), c.matches) << c.search;
        const OfferSearchFilter::Prepared prepared = OfferSearchFilter::prepare(offer, c.preparedBy);
        EXPECT_EQ(OfferSearchFilter::matches(prepared, OfferSearchFilter::prepareQuery(search)), c.matches) << c.search << " (prepared)";
    }
}

TEST(OfferSearchFilterTest, digitsOfAMixedSearchAlsoMatchOtherFields)
{
    // The digits 350 of "sac 350" are in the material's own digits, though the text is not.
    EXPECT_TRUE(OfferSearchFilter::matches(searchedOffer(), std::nullopt, QStringLiteral("sac 350")));
    // An empty field never matches a search with digits.
    const Offer bare = ruleOffer([](Offer::Fields &f) {
        f.customerTitle.clear();
        f.offerNumber = QStringLiteral("ABC");
    });
    EXPECT_FALSE(OfferSearchFilter::matches(bare, QStringLiteral(""), QStringLiteral("12")));
}
