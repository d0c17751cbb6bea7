/*
 * Drives the state behind the offer page through its whole life: opening, getting an offer number,
 * submitting, previewing, requesting a discount and closing. The page reaches the outside through
 * CreateOfferPageServices, which the fixture replaces with a fake that records calls, fails a set
 * number of times or holds a step until it is opened. Tasks are coroutines: a test either runs one
 * to its end with test::run, or keeps it, checks the state halfway and then releases the held
 * step. The fake has to be current before a page is created.
 */
#include "features/offers/pages/create_offer/create_offer_page_state.h"

#include "core/utils/label_translation.h"
#include "features/offers/pages/create_offer/create_offer_page_services.h"
#include "platform/errors/state_error.h"
#include "support/coroutines.h"
#include "support/create_offer_page_fakes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace quorvalin;
using quorvalin::test::CreateOfferHeldStep;
using quorvalin::test::FakeCreateOfferPageServices;

namespace {

// The mail address is derived from the id; the changes carry the permissions a test needs.
AppUser createPageMember(const QString &id, const AppUserChanges &changes)
{
    return AppUser(id, QStringLiteral("Mina"), id + QStringLiteral("@firma.test")).copyWith(changes);
}

// Turns the event loop until the condition holds (at most a few seconds of real time, which only
// a broken test reaches).
bool turnUntil(const std::function<bool()> &condition)
{
    QDeadlineTimer deadline(5000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // The 10 ms limit returns control regularly, so the condition and the deadline are looked
        // at again even while events keep coming.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Lets queued work (finished waits, zero timers) run.
void turnEventLoop()
{
    // One pass is not enough, since a resumed coroutine may queue its next step; later passes pick
    // that up.
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

class CreateOfferPageStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake = std::make_shared<FakeCreateOfferPageServices>();
        // The default user may create quotes but is no manager, so the discount request is
        // available.
        fake->user = createPageMember(QStringLiteral("sales"), {.createQuotes = true});
        CreateOfferPageServices::setCurrent(fake);
    }
    void TearDown() override
    {
        // The order matters: destroying the page queues work that still calls the services, so the
        // loop has to turn before the fake is taken away.
        state.reset();
        turnEventLoop();
        CreateOfferPageServices::setCurrent(nullptr);
    }

    // The page opened with the price of one tank; waits for the number unless it is held.
    CreateOfferPageState &open(double finalPriceTl = 100000)
    {
        state = std::make_unique<CreateOfferPageState>();
        state->setFinalPriceTl(finalPriceTl);
        // No QML engine creates the page here, so the test calls the two QQmlParserStatus steps
        // itself.
        state->classBegin();
        state->componentComplete();
        // With a hold in place the number stays pending until the test opens it, and waiting here
        // would only run into the time limit.
        if (!fake->numberHold) {
            EXPECT_TRUE(turnUntil([this] { return state->offerNumberStatus() != CreateOfferPageState::NumberPending; }));
        }
        return *state;
    }
    void fillCustomer()
    {
        state->setCustomerTitle(QStringLiteral("Acme Ltd"));
        state->setCity(QStringLiteral("Ankara"));
    }

    // Tests set failures and holds on it before open(), and read its records afterwards.
    std::shared_ptr<FakeCreateOfferPageServices> fake;
    std::unique_ptr<CreateOfferPageState> state;
};

} // namespace

TEST_F(CreateOfferPageStateTest, anActionStartedBeforeTheNumberArrivesWaitsForItAndUsesIt)
{
    // The hold must be set before open(), which starts the allocation.
    fake->numberHold = std::make_shared<CreateOfferHeldStep>();
    open();
    EXPECT_EQ(state->offerNumberStatus(), CreateOfferPageState::NumberPending);
    EXPECT_EQ(state->offerNumber(), QString());
    fillCustomer();

    // The task runs up to its first wait right away, so the busy flags are already set before
    // anything turns the loop.
    auto submitting = state->submitTask(nullptr);
    EXPECT_TRUE(state->isGenerating());
    EXPECT_TRUE(state->isBusy());
    ASSERT_TRUE(turnUntil([this] { return fake->numberCalls == 1; }));
    EXPECT_TRUE(fake->built.empty()) << "nothing is built before the number is there";

    fake->numberHold->open();
    test::run(std::move(submitting));
    EXPECT_EQ(state->offerNumber(), QStringLiteral("19A2B3C4D5E"));
    EXPECT_EQ(fake->storedIds(), QStringList{QStringLiteral("19A2B3C4D5E")});
    ASSERT_EQ(fake->pdfsShown.size(), 1u);
    EXPECT_EQ(fake->pdfsShown[0].offerNumber(), QStringLiteral("19A2B3C4D5E"));
    EXPECT_FALSE(state->isGenerating());
    // The submit joined the allocation begun at the opening instead of asking for a second number.
    EXPECT_EQ(fake->numberCalls, 1);
}

TEST_F(CreateOfferPageStateTest, aFailedAllocationOffersARetryAndAnActionTriesOnceMore)
{
    fake->failingNumberCalls = 1;
    open();
    EXPECT_EQ(state->offerNumberStatus(), CreateOfferPageState::NumberFailed);
    state->retryOfferNumber();
    ASSERT_TRUE(turnUntil([this] { return state->offerNumberStatus() == CreateOfferPageState::NumberReady; }));
    EXPECT_EQ(state->offerNumber(), QStringLiteral("19A2B3C4D5E"));
    // Retrying with a number already there must do nothing: the count stays at 2, one failed call
    // and one good one.
    state->retryOfferNumber();
    EXPECT_EQ(fake->numberCalls, 2) << "a number that is there is not allocated again";

    // Failing at the opening and again when the save asks: the save stops with the failure.
    fake->numberCalls = 0;
    // The opening uses up the first failure and the submit's own attempt the second, so the error
    // reaches the caller.
    fake->failingNumberCalls = 2;
    open();
    fillCustomer();
    EXPECT_THROW(test::run(state->submitTask(nullptr)), StateError);
    // The flag has to be cleared on failure too, or the page would stay busy and refuse the next
    // try.
    EXPECT_FALSE(state->isGenerating());
    EXPECT_EQ(state->offerNumberStatus(), CreateOfferPageState::NumberFailed);
    EXPECT_TRUE(fake->stored.empty());

    // The third allocation succeeds: the save goes through.
    test::run(state->submitTask(nullptr));
    EXPECT_EQ(fake->storedIds(), QStringList{QStringLiteral("19A2B3C4D5E")});
}

TEST_F(CreateOfferPageStateTest, twoFailedSavesAndASuccessfulOneStoreOneRecordUnderTheGeneratedNumber)
{
    // The first two saves fail and the third succeeds, all on the same page.
    fake->failingSaves = 2;
    open();
    fillCustomer();
    EXPECT_THROW(test::run(state->submitTask(nullptr)), StateError);
    EXPECT_FALSE(state->isGenerating());
    EXPECT_THROW(test::run(state->submitTask(nullptr)), StateError);
    test::run(state->submitTask(nullptr));

    EXPECT_EQ(fake->saveCalls, 3);
    EXPECT_EQ(fake->storedIds(), QStringList{QStringLiteral("19A2B3C4D5E")});
    // Each try builds the offer anew from the page's values, yet the number is allocated once and
    // reused, so retries cannot leave several records behind.
    ASSERT_EQ(fake->built.size(), 3u);
    for (const CreateOfferController::OfferInput &input : fake->built)
        EXPECT_EQ(input.offerNumber, QStringLiteral("19A2B3C4D5E"));
    EXPECT_EQ(fake->built.back().customerTitle, QStringLiteral("Acme Ltd")) << "the typed values stay for the next try";
    EXPECT_EQ(fake->numberCalls, 1);
}

// Each row sets one failure or choice and counts what is left behind. The order is offer, request,
// detail, and a failure stops whatever follows: with a failed save there are 0 offers and 0
// requests, with a failed request 1 offer and 0 requests.
TEST_F(CreateOfferPageStateTest, theDiscountRequestIsWrittenOnlyOnceItsOfferIsStored)
{
    struct Case {
        const char *name;
        bool manager;
        bool sheetSends;
        int failingSaves;
        int failingRequestCreations;
        bool fails;
        int sheets;
        QStringList stored;
        std::size_t requests;
        std::size_t details;
    };
    const QString number = QStringLiteral("19A2B3C4D5E");
    const Case cases[] = {
        {"sent: the offer, then the request, then the detail", false, true, 0, 0, false, 1, {number}, 1, 1},
        {"a failed offer save leaves no request", false, true, 1, 0, true, 1, {}, 0, 0},
        {"a failed request leaves the stored offer", false, true, 0, 1, true, 1, {number}, 0, 0},
        {"the sheet closed without sending stores nothing", false, false, 0, 0, false, 1, {}, 0, 0},
        {"a manager gets no sheet", true, true, 0, 0, false, 0, {}, 0, 0},
    };
    for (const Case &c : cases) {
        // A fresh fake for each row starts its counters and records at zero; it is made current
        // before open() builds the next page.
        fake = std::make_shared<FakeCreateOfferPageServices>();
        fake->user = c.manager ? createPageMember(QStringLiteral("boss"), {.isManager = true})
                               : createPageMember(QStringLiteral("sales"), {.createQuotes = true});
        fake->sheetSends = c.sheetSends;
        fake->failingSaves = c.failingSaves;
        fake->failingRequestCreations = c.failingRequestCreations;
        CreateOfferPageServices::setCurrent(fake);
        open();
        fillCustomer();
        EXPECT_EQ(state->canRequestDiscount(), !c.manager) << c.name;
        if (c.fails) {
            EXPECT_THROW(test::run(state->requestDiscountTask(nullptr)), StateError) << c.name;
        } else {
            test::run(state->requestDiscountTask(nullptr));
        }
        EXPECT_EQ(fake->sheetsShown, c.sheets) << c.name;
        EXPECT_EQ(fake->storedIds(), c.stored) << c.name;
        // Stops here on a wrong count, because the next check reads the first request.
        ASSERT_EQ(fake->requests.size(), c.requests) << c.name;
        if (c.requests > 0) {
            EXPECT_EQ(fake->requests[0].offerId(), number) << c.name;
        }
        EXPECT_EQ(fake->detailsOpened.size(), c.details) << c.name;
        EXPECT_FALSE(state->isGenerating()) << c.name;
    }
}

TEST_F(CreateOfferPageStateTest, thePreviewChecksOnlyThePhoneAndSavesNothing)
{
    open();
    // Two digits are no valid number. The preview reports this in a snack bar and ends normally,
    // without throwing.
    state->setContactPhone(QStringLiteral("12"));
    test::run(state->previewTask(nullptr));
    ASSERT_EQ(fake->snackBars.size(), 1u);
    EXPECT_EQ(fake->snackBars[0].first, LabelTranslation::translate(QStringLiteral("create_offer_phone_format_error")));
    EXPECT_EQ(fake->snackBars[0].second, AppSnackBarType::Alert);
    EXPECT_TRUE(fake->previews.empty());
    EXPECT_FALSE(state->isPreviewing());

    // An empty company, an empty quantity and a valid phone: the preview opens, nothing is stored.
    state->setContactPhone(QStringLiteral("532 123 45 67"));
    state->setQuantityText(QString());
    // Holding the preview keeps the page busy long enough to try a save in between.
    fake->previewHold = std::make_shared<CreateOfferHeldStep>();
    auto previewing = state->previewTask(nullptr);
    EXPECT_TRUE(state->isPreviewing());
    EXPECT_TRUE(state->isBusy());
    // Returns without doing anything, since a preview is running. The single built offer counted
    // below is the preview's own.
    test::run(state->submitTask(nullptr));
    fake->previewHold->open();
    test::run(std::move(previewing));
    EXPECT_EQ(fake->built.size(), 1u) << "no save started while the preview ran";
    EXPECT_EQ(fake->saveCalls, 0);
    ASSERT_EQ(fake->previews.size(), 1u);
    EXPECT_EQ(fake->previews[0].customerTitle(), QString());
    // An empty quantity counts as 1 in the preview.
    EXPECT_EQ(fake->previews[0].quantity(), 1);
    // The spaces are dropped and the country code is put in front: 532 123 45 67 becomes
    // +905321234567.
    EXPECT_EQ(fake->previews[0].contactPhone(), QStringLiteral("+905321234567"));
    EXPECT_TRUE(fake->stored.empty());
    EXPECT_FALSE(state->isPreviewing());
}

TEST_F(CreateOfferPageStateTest, theOfferTakesThePagesChoicesAndTheConfiguratorsPaymentType)
{
    // Set before open(), because the page takes its starting currency while opening.
    fake->currencyAtOpen = QStringLiteral("EUR");
    fake->configuratorPayment = QStringLiteral("30 days");
    open(50000);
    EXPECT_EQ(state->currency(), QStringLiteral("EUR"));
    state->selectCurrency(QStringLiteral("USD"));
    // A currency that is not on offer is ignored: USD stays selected, and the services hear of one
    // change only.
    state->selectCurrency(QStringLiteral("GBP"));
    EXPECT_EQ(state->currency(), QStringLiteral("USD"));
    EXPECT_EQ(fake->displayCurrencies, QStringList{QStringLiteral("USD")});
    state->setVatIncluded(false);
    EXPECT_TRUE(state->isVatFree());
    state->changePhoneCountry(QStringLiteral("DE"));
    EXPECT_EQ(state->phoneCountry(), QStringLiteral("DE"));
    EXPECT_EQ(fake->savedCountries, QStringList{QStringLiteral("DE")});
    fillCustomer();
    state->setQuantityText(QStringLiteral("4"));

    test::run(state->submitTask(nullptr));
    ASSERT_EQ(fake->built.size(), 1u);
    EXPECT_EQ(fake->built[0].currency, QStringLiteral("USD"));
    EXPECT_TRUE(fake->built[0].isVatFree);
    EXPECT_EQ(fake->built[0].quantity, 4);
    EXPECT_EQ(fake->built[0].paymentType, QStringLiteral("30 days"));
    // The price of one times the quantity: 50000 * 4 = 200000.
    EXPECT_DOUBLE_EQ(fake->stored.begin()->second.priceExclVat(), 200000);

    // Without a payment type from the configurator the offer falls back to the default. It is read
    // again at each submit, so the same page picks up the change.
    fake->configuratorPayment.clear();
    test::run(state->submitTask(nullptr));
    EXPECT_EQ(fake->built.back().paymentType, Offer::defaultPaymentType);
}

TEST_F(CreateOfferPageStateTest, afterClosingLateSuggestionsChangeNothingAndTheExclusionsAreClearedAfterTheFrame)
{
    Offer::Fields earlier;
    earlier.id = QStringLiteral("E1");
    earlier.customerTitle = QStringLiteral("Beta Yapı");
    fake->suggestionOffers = {Offer(earlier)};
    // Keeps the suggestions on their way until the page is closed, so that they arrive late.
    fake->suggestionHold = std::make_shared<CreateOfferHeldStep>();
    open();
    state->markClosed();
    fake->suggestionHold->open();
    // Nothing is expected to happen, so there is no condition to wait for; a fixed number of turns
    // gives the late result its chance to arrive.
    turnEventLoop();
    EXPECT_TRUE(state->suggestions()->customerTitles().isEmpty());
    EXPECT_EQ(fake->exclusionResets, 0);
    test::run(state->submitTask(nullptr));
    EXPECT_TRUE(fake->built.empty()) << "a closed page starts nothing";

    // The destructor only queues the reset of the exclusions. The count is still 0 right after it
    // and becomes 1 once the event loop turns.
    state.reset();
    EXPECT_EQ(fake->exclusionResets, 0) << "not before the frame";
    EXPECT_TRUE(turnUntil([this] { return fake->exclusionResets == 1; }));

    // The counterpart: with the same offers and no hold, an open page does fill its suggestions,
    // so the empty list above came from closing.
    fake->suggestionHold.reset();
    open();
    EXPECT_TRUE(turnUntil([this] { return state->suggestions()->customerTitles() == QStringList{QStringLiteral("Beta Yapı")}; }));
}
