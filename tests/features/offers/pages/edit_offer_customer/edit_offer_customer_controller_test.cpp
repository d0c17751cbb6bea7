/*
 * Sends customer edits through saveCustomerInfo with fake collaborators and checks what is
 * written, in which order, and what is refused. A good edit passes the rights and form checks, is
 * normalised, saved, put into the offer list and then carried to the linked orders and their
 * cache. The fakes are shared by the fixture and log these steps in one journal, so an empty
 * journal means nothing was written. The last test needs no fixture and maps failures to the text
 * keys shown to the user.
 */
#include "features/offers/pages/edit_offer_customer/edit_offer_customer_controller.h"

#include "platform/errors/argument_error.h"
#include "platform/errors/state_error.h"
#include "support/coroutines.h"
#include "support/edit_offer_fixtures.h"
#include "support/offer_edit_fakes.h"
#include "support/virtual_time_test.h"

#include <gtest/gtest.h>

#include <exception>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Signed in by default, because the edit needs manager rights; a user with just createQuotes is
// refused.
const AppUser kCustomerManager =
    AppUser(QStringLiteral("manager-2"), QStringLiteral("Mert"), QStringLiteral("mert@firma.test")).copyWith({.isManager = true});

Order customerOrder(const QString &id)
{
    Order::Fields fields;
    fields.id = id;
    fields.sourceOfferId = QStringLiteral("18F2A3C4B10");
    return Order(fields);
}

// Untidy on purpose, so that normalising has something to change: extra blanks and lower case in
// the title, a blank contact name and a phone in national form.
EditOfferCustomerFormValues customerEdit()
{
    return {.customerTitle = QStringLiteral("  acme   holding "),
            .city = QStringLiteral("bursa"),
            .contactName = QStringLiteral("  "),
            .contactPhone = QStringLiteral("532 765 43 21"),
            .phoneCountry = QStringLiteral("TR")};
}

class EditOfferCustomerControllerTest : public VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        fakes.collaborators->user = kCustomerManager;
        // The fake hands these two back from the contact step, so exactly these ids are expected
        // in the cache entries and in the result.
        fakes.sync->contactUpdates = {customerOrder(QStringLiteral("order-1")), customerOrder(QStringLiteral("order-3"))};
    }

    FakeOfferEditCollaborators &collaborators() { return *fakes.collaborators; }
    FakeOfferLinkedOrderSync &sync() { return *fakes.sync; }

    // A member of the fixture, so it exists before SetUp runs, and each test gets a fresh set
    // because gtest builds a new fixture object per test.
    OfferEditFakesInstalled fakes;
};

TEST_F(EditOfferCustomerControllerTest, AManagersEditIsNormalisedSavedListedAndCarriedToTheOrders)
{
    // The last argument says whether contact details are required. With false, the blank contact
    // name is accepted and saved as empty.
    const EditOfferCustomerSaveResult result = run(EditOfferCustomerController::saveCustomerInfo(customerEdit(), editableOffer(), false));

    const Offer &saved = result.offer;
    EXPECT_EQ(saved.customerTitle(), QStringLiteral("Acme Holding"));
    EXPECT_EQ(saved.city(), QStringLiteral("Bursa"));
    EXPECT_EQ(saved.contactName(), QString());
    EXPECT_EQ(saved.contactPhone(), QStringLiteral("+905327654321"));
    // An exact match needs a clock that stands still between the save and this check.
    EXPECT_EQ(saved.lastEditedAt(), Clock::instance().nowUtc().toLocalTime());
    EXPECT_EQ(saved.lastEditedByUserId(), kCustomerManager.id());
    EXPECT_EQ(saved.id(), editableOffer().id());
    EXPECT_EQ(saved.priceInclVat(), editableOffer().priceInclVat());

    EXPECT_EQ(collaborators().repository.offers.front(), saved);
    EXPECT_EQ(collaborators().replacedInList.back(), saved);
    // The order is part of the contract: the offer is saved before the list shows it, and orders
    // follow after that, with one cache entry per order.
    EXPECT_EQ(collaborators().journal,
              (QStringList{"save 18F2A3C4B10", "list 18F2A3C4B10", "contacts 18F2A3C4B10", "cache order-1", "cache order-3"}));
    ASSERT_EQ(result.updatedOrders.size(), 2u);
    EXPECT_EQ(result.updatedOrders[1].id(), QStringLiteral("order-3"));
}

TEST_F(EditOfferCustomerControllerTest, RightsAndTheFormAreAskedAgainBeforeAnythingIsWritten)
{
    struct Case {
        const char *name;
        std::optional<AppUser> user;
        EditOfferCustomerFormValues values;
        bool requireContactDetails;
        QString message;
    };
    const AppUser sales = AppUser(QStringLiteral("sales-1"), QStringLiteral("Sami"), QStringLiteral("sami@firma.test")).copyWith({.createQuotes = true});
    // Equal to the stored offer, with the phone already in international form, so the form check
    // finds nothing to save.
    EditOfferCustomerFormValues unchanged = {.customerTitle = QStringLiteral("Acme Ltd"),
                                             .city = QStringLiteral("Ankara"),
                                             .contactName = QStringLiteral("Ada Lovelace"),
                                             .contactPhone = QStringLiteral("+905321234567"),
                                             .phoneCountry = QStringLiteral("TR")};
    EditOfferCustomerFormValues blankTitle = customerEdit();
    blankTitle.customerTitle = QStringLiteral(" ");
    // The first two cases use an edit a manager could save, so missing rights alone refuse them,
    // with a message of their own. The last case is that same edit, refused because its contact
    // name is blank while contact details are required.
    const Case cases[] = {
        {"creator without manager rights", sales, customerEdit(), false, QStringLiteral("offer_edit_customer_blocked")},
        {"nobody signed in", std::nullopt, customerEdit(), false, QStringLiteral("offer_edit_customer_blocked")},
        {"nothing changed", kCustomerManager, unchanged, false, QStringLiteral("edit_offer_customer_save_blocked")},
        {"blank title", kCustomerManager, blankTitle, false, QStringLiteral("edit_offer_customer_save_blocked")},
        {"contact required", kCustomerManager, customerEdit(), true, QStringLiteral("edit_offer_customer_save_blocked")},
    };
    for (const Case &c : cases) {
        collaborators().user = c.user;
        try {
            run(EditOfferCustomerController::saveCustomerInfo(c.values, editableOffer(), c.requireContactDetails));
            // A non-fatal failure, so the remaining cases still run. An exception of another type
            // would leave the loop and fail the test.
            ADD_FAILURE() << c.name << ": saved";
        } catch (const StateError &error) {
            EXPECT_EQ(error.message(), c.message) << c.name;
        }
    }
    // The journal is not cleared between cases, so this one check after the loop covers them all.
    EXPECT_TRUE(collaborators().journal.isEmpty());
}

TEST_F(EditOfferCustomerControllerTest, LongFieldsAreCutAtTheLimitWithoutSplittingACharacter)
{
    EditOfferCustomerFormValues values = customerEdit();
    values.customerTitle = QString(200, QLatin1Char('a'));
    // The emoji takes two UTF-16 units, the 160th and 161st here. A cut after 160 units would keep
    // half of it, so the expected city is 159 letters long: "B" and 158 times "b".
    values.city = QString(159, QLatin1Char('b')) + QStringLiteral("\U0001F600") + QStringLiteral("cc");
    const Offer saved = run(EditOfferCustomerController::saveCustomerInfo(values, editableOffer(), false)).offer;
    EXPECT_EQ(saved.customerTitle().size(), EditOfferCustomerController::maxFieldLength);
    EXPECT_EQ(saved.city(), QStringLiteral("B") + QString(158, QLatin1Char('b')));
}

TEST_F(EditOfferCustomerControllerTest, AFailedSaveChangesNothingAndAFailedOrderUpdateComesAfterTheSave)
{
    collaborators().repository.failSaves = true;
    EXPECT_THROW(run(EditOfferCustomerController::saveCustomerInfo(customerEdit(), editableOffer(), false)), StateError);
    EXPECT_TRUE(collaborators().replacedInList.empty());
    EXPECT_TRUE(collaborators().journal.isEmpty());

    collaborators().repository.failSaves = false;
    // The failing step comes after the save and the list update. The caller gets an exception
    // although the new title is already stored and listed; just the order cache is left untouched.
    sync().failStep = QStringLiteral("contacts");
    EXPECT_THROW(run(EditOfferCustomerController::saveCustomerInfo(customerEdit(), editableOffer(), false)), StateError);
    EXPECT_EQ(collaborators().repository.offers.front().customerTitle(), QStringLiteral("Acme Holding"));
    EXPECT_EQ(collaborators().replacedInList.size(), 1u);
    EXPECT_TRUE(sync().replacedInCache.empty());
}

TEST(EditOfferCustomerFailureTextTest, FailuresAreShownAsTranslatableTexts)
{
    const auto keyOf = [](std::exception_ptr failure) { return EditOfferCustomerController::failureMessageKey(failure); };
    // The controller's refusal key is swapped for the page's own key, which has its words in
    // another order.
    EXPECT_EQ(keyOf(std::make_exception_ptr(StateError(QStringLiteral("offer_edit_customer_blocked")))),
              QStringLiteral("edit_offer_customer_blocked"));
    EXPECT_EQ(keyOf(std::make_exception_ptr(ArgumentError(QStringLiteral("customer"), QStringLiteral("create_offer_phone_format_error"), QString()))),
              QStringLiteral("create_offer_phone_format_error"));
    EXPECT_EQ(keyOf(std::make_exception_ptr(ArgumentError(QStringLiteral("customer"), QStringLiteral("order_create_phone_required"), QString()))),
              QStringLiteral("order_create_phone_required"));
    // A StateError with another key falls back to the general title, just like an exception type
    // the controller does not know.
    EXPECT_EQ(keyOf(std::make_exception_ptr(StateError(QStringLiteral("edit_offer_customer_save_blocked")))), QStringLiteral("error_dialog_title"));
    EXPECT_EQ(keyOf(std::make_exception_ptr(std::runtime_error("disk full"))), QStringLiteral("error_dialog_title"));
}

} // namespace
