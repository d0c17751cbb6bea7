/*
 * Checks the customer card of the offer form in two parts: the stateless field rules with their
 * footer messages, and the suggestions model that fills the card from earlier offers. The rules
 * return a translation key for an error and an empty string when there is none, and the footer
 * turns such keys into text. The model is given its offers first and is then asked for the titles
 * and for the values of one company.
 */
#include "features/offers/widgets/create_offer/create_offer_customer_card_rules.h"
#include "features/offers/widgets/create_offer/create_offer_customer_suggestions_model.h"
#include "common/utils/contact_phone_number.h"
#include "support/edit_offer_fixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace quorvalin;
using quorvalin::test::editableOfferWith;

namespace {

TEST(CreateOfferCustomerCardRulesTest, TheFooterListsUpToThreeDistinctTranslatedErrors)
{
    const auto bracketed = [](const QString &key) { return QStringLiteral("[") + key + QStringLiteral("]"); };
    // Gives every key the same text, so the two different keys of the last case show that repeats
    // are found by the translated text and not by the key.
    const auto sameText = [](const QString &) { return QStringLiteral("Required text"); };
    struct Case {
        const char *name;
        std::vector<std::optional<QString>> keys;
        std::function<QString(const QString &)> translate;
        QStringList expected;
    };
    // Absent and empty keys mean no error, and the plain required_field key is left out of the
    // footer too. What remains keeps its order: four errors a, b, c, d give the first three.
    const Case cases[] = {
        {"none", {std::nullopt, std::nullopt}, bracketed, {}},
        {"plain required and empty keys are left out", {QStringLiteral("required_field"), QString(), QStringLiteral("b")}, bracketed, {"[b]"}},
        {"at most three", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}, bracketed, {"[a]", "[b]", "[c]"}},
        {"repeated texts once", {QStringLiteral("a"), QStringLiteral("b")}, sameText, {"Required text"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CreateOfferCustomerCardRules::footerMessagesOf(c.keys, c.translate), c.expected) << c.name;
}

TEST(CreateOfferCustomerCardRulesTest, FieldChecksFollowTheRequireContactFlag)
{
    // A title made of blanks counts as missing.
    EXPECT_EQ(CreateOfferCustomerCardRules::customerTitleError(QStringLiteral(" ")), QStringLiteral("create_offer_customer_title_required"));
    EXPECT_EQ(CreateOfferCustomerCardRules::cityError(QStringLiteral("Ankara")), QString());
    // The comparison with QString() accepts a null or an empty string, as Qt treats the two as
    // equal.
    EXPECT_EQ(CreateOfferCustomerCardRules::contactNameError(QString(), false), QString());
    EXPECT_EQ(CreateOfferCustomerCardRules::contactNameError(QString(), true), QStringLiteral("order_create_contact_name_required"));
    EXPECT_EQ(CreateOfferCustomerCardRules::phoneError(QString(), QStringLiteral("TR"), false), QString());
    EXPECT_EQ(CreateOfferCustomerCardRules::phoneError(QString(), QStringLiteral("TR"), true), QStringLiteral("order_create_phone_required"));
    // The flag only decides whether the phone may be left empty. A number that was typed is
    // checked even when no contact is required.
    EXPECT_EQ(CreateOfferCustomerCardRules::phoneError(QStringLiteral("123"), QStringLiteral("TR"), false),
              QStringLiteral("create_offer_phone_format_error"));
}

TEST(CreateOfferCustomerSuggestionsModelTest, PickingACompanyFillsFromItsNewestOfferAndEmptiesAMissingPhone)
{
    CreateOfferCustomerSuggestionsModel model;
    // The two Acme offers differ in case and the newer one comes last, so neither the spelling nor
    // the position in the list may decide which offer is used.
    model.setOffers({
        editableOfferWith(
            [](Offer::Fields &f) {
                f.date = QDateTime(QDate(2025, 1, 1), QTime(9, 0));
                f.customerTitle = QStringLiteral("Acme");
                f.city = QStringLiteral(" Izmir ");
                f.contactName = QStringLiteral("Old");
                f.contactPhone = QStringLiteral("+4915112345678");
            },
            QStringLiteral("C1")),
        editableOfferWith(
            [](Offer::Fields &f) {
                f.date = QDateTime(QDate(2025, 2, 1), QTime(9, 0));
                f.customerTitle = QStringLiteral("Beta");
                f.contactPhone = QStringLiteral(" +4915112345678 ");
            },
            QStringLiteral("C2")),
        editableOfferWith(
            [](Offer::Fields &f) {
                f.date = QDateTime(QDate(2025, 3, 1), QTime(9, 0));
                f.customerTitle = QStringLiteral("ACME");
                f.city = QStringLiteral("Bursa ");
                f.contactName = QStringLiteral(" New ");
                // The newest offer has no phone while the oldest has one, which shows whether
                // values of different offers get mixed.
                f.contactPhone = QString();
            },
            QStringLiteral("C3")),
    });
    // Both spellings make one entry, shown as the newest offer writes it.
    EXPECT_EQ(model.customerTitles(), (QStringList{QStringLiteral("ACME"), QStringLiteral("Beta")}));

    const QVariantMap acme = model.fillForCustomerTitle(QStringLiteral("acme"));
    EXPECT_TRUE(acme.value(QStringLiteral("found")).toBool());
    EXPECT_EQ(acme.value(QStringLiteral("city")).toString(), QStringLiteral("Bursa"));
    EXPECT_EQ(acme.value(QStringLiteral("contactName")).toString(), QStringLiteral("New"));
    // The number of the older offer must not be used here, since it belongs to the contact "Old"
    // and not to "New". Without a phone there is no country either.
    EXPECT_EQ(acme.value(QStringLiteral("phone")).toString(), QString());
    EXPECT_EQ(acme.value(QStringLiteral("country")).toString(), QString());

    const QVariantMap beta = model.fillForCustomerTitle(QStringLiteral("Beta"));
    // The country comes from the +49 prefix of the stored number, which is found despite the
    // blanks around it.
    EXPECT_EQ(beta.value(QStringLiteral("country")).toString(), QStringLiteral("DE"));
    // The expected text is made by the same formatter from the trimmed number, so the test does
    // not fix the national layout itself.
    EXPECT_EQ(beta.value(QStringLiteral("phone")).toString(), ContactPhoneNumber::formatForNationalInput(QStringLiteral("+4915112345678"), QStringLiteral("DE")));

    // An unknown title is reported through the found flag, so a caller can tell it from a company
    // whose values are empty.
    EXPECT_FALSE(model.fillForCustomerTitle(QStringLiteral("Gamma")).value(QStringLiteral("found")).toBool());
}

} // namespace
