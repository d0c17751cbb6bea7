/*
 * Asks the form policy whether a customer edit differs from the stored offer, which field error
 * comes first and whether the form may be saved. Cases start from a form that equals the stored
 * offer and alter one or two fields, so a changed answer can be traced to those fields. Form and
 * offer are compared in the form they would be saved in, not as typed.
 */
#include "features/offers/pages/edit_offer_customer/edit_offer_customer_form_policy.h"
#include "support/edit_offer_fixtures.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using quorvalin::test::editableOffer;
using quorvalin::test::editableOfferWith;

namespace {

// The stored offer's values as the page first shows them.
EditOfferCustomerFormValues unchangedForm()
{
    return {.customerTitle = QStringLiteral("Acme Ltd"),
            .city = QStringLiteral("Ankara"),
            .contactName = QStringLiteral("Ada Lovelace"),
            .contactPhone = QStringLiteral("532 123 45 67"),
            .phoneCountry = QStringLiteral("TR")};
}

// Change is a template parameter so that the generic lambdas below can be passed. It edits a fresh
// copy, so cases do not affect one another.
template <typename Change> EditOfferCustomerFormValues customerFormWith(Change change)
{
    EditOfferCustomerFormValues values = unchangedForm();
    change(values);
    return values;
}

TEST(EditOfferCustomerFormPolicyTest, OnlyChangesOfTheSavedFormCount)
{
    struct Case {
        const char *name;
        EditOfferCustomerFormValues values;
        bool changed;
    };
    // The first four cases differ from the offer in spelling alone and count as unchanged. The
    // last one keeps the digits 532 123 45 67 and swaps TR for DE, which makes it another
    // international number.
    const Case cases[] = {
        {"as shown", unchangedForm(), false},
        {"case and blanks of the title", customerFormWith([](auto &v) { v.customerTitle = QStringLiteral(" ACME  LTD "); }), false},
        {"lower-case city", customerFormWith([](auto &v) { v.city = QStringLiteral("ankara"); }), false},
        {"phone in international form", customerFormWith([](auto &v) { v.contactPhone = QStringLiteral("+90 532 123 45 67"); }), false},
        {"another title", customerFormWith([](auto &v) { v.customerTitle = QStringLiteral("Acme Holding"); }), true},
        {"another city", customerFormWith([](auto &v) { v.city = QStringLiteral("İzmir"); }), true},
        {"contact cleared", customerFormWith([](auto &v) { v.contactName = QStringLiteral("   "); }), true},
        {"another phone", customerFormWith([](auto &v) { v.contactPhone = QStringLiteral("532 123 45 68"); }), true},
        {"the same digits for another country", customerFormWith([](auto &v) { v.phoneCountry = QStringLiteral("DE"); }), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EditOfferCustomerFormPolicy::hasChanges(c.values, editableOffer()), c.changed) << c.name;

    // A stored value in another spelling compares in its saved form too.
    const Offer untidy = editableOfferWith([](Offer::Fields &f) {
        f.customerTitle = QStringLiteral("  acme   ltd");
        f.contactName = QStringLiteral("   ");
        f.contactPhone = QStringLiteral(" +905321234567 ");
    });
    // The contact name is emptied because the stored one is just blanks and would be saved as
    // empty. The title and phone match once the stored side is normalised as well.
    EXPECT_FALSE(EditOfferCustomerFormPolicy::hasChanges(customerFormWith([](auto &v) { v.contactName = QString(); }), untidy));
}

TEST(EditOfferCustomerFormPolicyTest, RequiredContactDetailsDecideWhetherEmptyContactsMaySave)
{
    struct Case {
        const char *name;
        EditOfferCustomerFormValues values;
        bool requireContactDetails;
        bool canSave;
        // Holds the text key of the error, or nothing when the fields are fine.
        std::optional<QString> firstError;
    };
    // An empty contact name or phone is an error just when contact details are required, but a
    // malformed phone blocks saving either way. The unchanged form has no field error and still
    // cannot be saved, since canSave also asks for a change.
    const Case cases[] = {
        {"contact cleared, optional", customerFormWith([](auto &v) { v.contactName.clear(); }), false, true, std::nullopt},
        {"contact cleared, required", customerFormWith([](auto &v) { v.contactName.clear(); }), true, false,
         QStringLiteral("order_create_contact_name_required")},
        {"phone cleared, optional", customerFormWith([](auto &v) { v.contactPhone.clear(); }), false, true, std::nullopt},
        {"phone cleared, required", customerFormWith([](auto &v) { v.contactPhone.clear(); }), true, false, QStringLiteral("order_create_phone_required")},
        {"invalid phone", customerFormWith([](auto &v) { v.contactPhone = QStringLiteral("12345"); }), false, false,
         QStringLiteral("create_offer_phone_format_error")},
        {"title cleared", customerFormWith([](auto &v) { v.customerTitle = QStringLiteral("  "); }), false, false,
         QStringLiteral("create_offer_customer_title_required")},
        {"title and city cleared", customerFormWith([](auto &v) {
             // With both fields empty the title's error is the one reported, so the title is
             // checked before the city.
             v.customerTitle.clear();
             v.city.clear();
         }),
         true, false, QStringLiteral("create_offer_customer_title_required")},
        {"city cleared", customerFormWith([](auto &v) { v.city.clear(); }), true, false, QStringLiteral("create_offer_city_required")},
        {"nothing changed", unchangedForm(), true, false, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EditOfferCustomerFormPolicy::canSave(c.values, editableOffer(), c.requireContactDetails), c.canSave) << c.name;
        EXPECT_EQ(EditOfferCustomerFormPolicy::firstFieldError(c.values, c.requireContactDetails), c.firstError) << c.name;
        // This follows the field errors and not canSave: it is true for the unchanged form and
        // false for the malformed phone.
        EXPECT_EQ(EditOfferCustomerFormPolicy::areRequiredFieldsFilled(c.values, c.requireContactDetails), !c.firstError) << c.name;
    }
}

} // namespace
