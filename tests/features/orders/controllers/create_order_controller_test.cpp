#include "features/offers/utils/offer_owner_identity.h"
#include "features/orders/controllers/create_order_controller.h"
#include "features/orders/handlers/create_order_submit_handler.h"
#include "features/orders/models/order_source_offer_pricing_snapshot.h"
#include "features/orders/pages/create_order/create_order_page_state.h"
#include "platform/errors/state_error.h"
#include "support/coroutines.h"
#include "support/create_order_fakes.h"
#include "support/debug_log_capture.h"
#include "support/offer_record_samples.h"
#include "support/virtual_time_test.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace quorvalin {
namespace {

using test::run;

Offer orderSourceOffer(std::int64_t quantity, const std::function<void(Offer::Fields &)> &change = {})
{
    Offer::Fields fields = test::sampleOffer(QStringLiteral("T-7")).fields();
    fields.quantity = quantity;
    fields.contactPhone = QStringLiteral("+905320000000");
    fields.priceExclVat = 30000;
    fields.priceInclVat = 36000;
    fields.isShippingExcluded = true;
    fields.paymentType = QStringLiteral("Peşin");
    fields.exchangeRate = 32.5;
    fields.currency = QStringLiteral("USD");
    fields.createdByUserId = QStringLiteral("offer-maker");
    fields.visibleToUserIds = {QStringLiteral("guest-1")};
    if (change)
        change(fields);
    return Offer(std::move(fields));
}

Order existingUnitOrder(const QString &id, int unit, OrderStatus status = OrderStatus::pendingApproval)
{
    Order::Fields fields;
    fields.id = id;
    fields.sourceOfferId = QStringLiteral("T-7");
    fields.sourceOfferUnitIndex = unit;
    fields.status = status;
    return Order(std::move(fields));
}

AppUser creator()
{
    return AppUser(QStringLiteral("maker-1"), QStringLiteral("Mert"), QStringLiteral("mert@firma.test")).copyWith({.createOrders = true});
}

DiscountRequest discountRequestIn(DiscountRequestStatus status)
{
    DiscountRequest::Fields fields;
    fields.status = status;
    return DiscountRequest(fields);
}

class CreateOrderControllerTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        CreateOrderController::instance().setSubmitting(false);
        fakes().user = creator();
    }
    void TearDown() override
    {
        CreateOrderController::instance().setSubmitting(false);
        VirtualTimeTest::TearDown();
    }

    test::FakeCreateOrderCollaborators &fakes() { return *installed.collaborators; }

    // The page as the submission sees it: shown while `mounted`, closing records the order.
    CreateOrderSubmitPage page()
    {
        CreateOrderSubmitPage submitPage;
        submitPage.isMounted = [this] { return mounted; };
        submitPage.closeWithOrder = [this](const Order &order) { closedWith.push_back(order); };
        return submitPage;
    }
    QCoro::Task<void> submitFor(const Offer &offer, const QString &name = {}, const QString &phone = {},
                                std::vector<Order> pageOrders = {})
    {
        return CreateOrderSubmitHandler::submit(name, phone, QStringLiteral("TR"), page(), std::move(pageOrders), offer,
                                                OrderPriority::high, QStringLiteral("  crane on site  "));
    }

    test::CreateOrderFakesInstalled installed;
    bool mounted = true;
    std::vector<Order> closedWith;
};

TEST_F(CreateOrderControllerTest, OrdersMayBeCreatedByPermittedUsersWhileAUnitIsFreeAndNoDiscountIsPending)
{
    const AppUser member(QStringLiteral("m-1"), QStringLiteral("Mina"), QStringLiteral("mina@firma.test"));
    struct Case {
        const char *name;
        std::optional<AppUser> user;
        std::optional<DiscountRequest> request;
        std::vector<Order> orders;
        bool allowed;
    };
    const Case cases[] = {
        {"no user", std::nullopt, std::nullopt, {}, false},
        {"createOrders", member.copyWith({.createOrders = true}), std::nullopt, {}, true},
        {"a manager", member.copyWith({.isManager = true}), std::nullopt, {}, true},
        {"root", member.copyWith({.isRoot = true}), std::nullopt, {}, true},
        {"only approveOrders", member.copyWith({.approveOrders = true}), std::nullopt, {}, false},
        {"only createQuotes", member.copyWith({.createQuotes = true}), std::nullopt, {}, false},
        {"a pending discount request", member.copyWith({.createOrders = true}),
         discountRequestIn(DiscountRequestStatus::pending), {}, false},
        {"a completed discount request", member.copyWith({.createOrders = true}),
         discountRequestIn(DiscountRequestStatus::completed), {}, true},
        {"every unit taken", member.copyWith({.createOrders = true}), std::nullopt,
         {existingUnitOrder("a", 1), existingUnitOrder("b", 2)}, false},
        {"a cancelled unit is free again", member.copyWith({.createOrders = true}), std::nullopt,
         {existingUnitOrder("a", 1), existingUnitOrder("b", 2, OrderStatus::cancelled)}, true},
    };
    const Offer offer = orderSourceOffer(2);
    for (const Case &c : cases)
        EXPECT_EQ(CreateOrderController::canCreateFromOffer(c.orders, offer, c.request, c.user), c.allowed) << c.name;
}

TEST_F(CreateOrderControllerTest, EachFreeUnitBecomesAPendingOrderCopiedFromTheOffer)
{
    const Offer offer = orderSourceOffer(3);
    const std::vector<Order> known = {existingUnitOrder("live", 2), existingUnitOrder("gone", 1, OrderStatus::cancelled)};
    const std::vector<Order> built =
        CreateOrderController::buildOrdersFromOffer(known, offer, OrderPriority::urgent, QStringLiteral("  two cranes \n"));
    ASSERT_EQ(built.size(), 2u);

    const OrderSourceOfferPricingSnapshot pricing = OrderSourceOfferPricingSnapshot::fromOffer(offer);
    Order::Fields expected;
    expected.id = QStringLiteral("order-1");
    expected.sourceOfferUnitIndex = 1;
    expected.sourceOfferQuantity = 3;
    expected.sourceOfferId = QStringLiteral("T-7");
    expected.sourceOfferNumber = QStringLiteral("T-7-1");
    expected.sourceOfferDate = LocalDateTime::fromQDateTime(offer.date());
    expected.sourceOfferCurrency = pricing.currency;
    expected.sourceOfferIsVatFree = pricing.isVatFree;
    expected.sourceOfferUnitPriceExclVat = pricing.unitPriceExclVat;
    expected.sourceOfferUnitPriceInclVat = pricing.unitPriceInclVat;
    expected.sourceOfferIsShippingExcluded = pricing.isShippingExcluded;
    expected.sourceOfferIsAssemblyExcluded = pricing.isAssemblyExcluded;
    expected.sourceOfferPaymentType = pricing.paymentType;
    expected.sourceOfferExchangeRate = pricing.exchangeRate;
    expected.customerTitle = offer.customerTitle();
    expected.city = offer.city();
    expected.contactName = offer.contactName();
    expected.contactPhone = offer.contactPhone();
    expected.aFull = 4;
    expected.bFull = 3;
    expected.hFull = 2;
    expected.volume = offer.volume();
    expected.material = offer.material();
    expected.quantity = 1;
    expected.specialNotes = QStringLiteral("two cranes");
    expected.priority = OrderPriority::urgent;
    expected.status = OrderStatus::pendingApproval;
    expected.createdAt = LocalDateTime::now();
    expected.createdByUserId = QStringLiteral("maker-1");
    expected.visibleToUserIds = {QStringLiteral("guest-1"), QStringLiteral("offer-maker")};
    EXPECT_TRUE(built[0].fields() == expected) << "the first free unit, every field";

    expected.id = QStringLiteral("order-2");
    expected.sourceOfferUnitIndex = 3;
    expected.sourceOfferNumber = QStringLiteral("T-7-3");
    EXPECT_TRUE(built[1].fields() == expected) << "unit 3 differs only in id, unit and number";
    EXPECT_FALSE(built[1].workOrderNumber().has_value());
    EXPECT_FALSE(built[1].activeSourceOfferId().has_value());
}

TEST_F(CreateOrderControllerTest, OneUnitOffersKeepTheirNumberAndFullUnitsGiveNothing)
{
    struct Case {
        const char *name;
        std::int64_t quantity;
        std::vector<Order> known;
        std::vector<QString> numbers;
        int sourceQuantity;
    };
    const Case cases[] = {
        {"quantity 1", 1, {}, {"T-7"}, 1},
        {"quantity 0 is one unit", 0, {}, {"T-7"}, 1},
        {"two units", 2, {}, {"T-7-1", "T-7-2"}, 2},
        {"all units taken", 2, {existingUnitOrder("a", 1), existingUnitOrder("b", 2)}, {}, 2},
    };
    for (const Case &c : cases) {
        const std::vector<Order> built =
            CreateOrderController::buildOrdersFromOffer(c.known, orderSourceOffer(c.quantity), OrderPriority::normal, {});
        std::vector<QString> numbers;
        for (const Order &order : built) {
            numbers.push_back(order.sourceOfferNumber());
            EXPECT_EQ(order.sourceOfferQuantity(), c.sourceQuantity) << c.name;
        }
        EXPECT_EQ(numbers, c.numbers) << c.name;
    }
}

TEST_F(CreateOrderControllerTest, TheOwnerIdOfTheCloudAccountOrTheUserMakesTheOrder)
{
    fakes().user = std::nullopt;
    const std::vector<Order> anonymous = CreateOrderController::buildOrdersFromOffer({}, orderSourceOffer(1), OrderPriority::low, {});
    ASSERT_EQ(anonymous.size(), 1u);
    EXPECT_EQ(anonymous[0].createdByUserId(), OfferOwnerIdentity::currentOwnerId(std::nullopt));
    // Without an owner the offer's creator is not added: only the offer's own grants.
    EXPECT_EQ(anonymous[0].visibleToUserIds(), QStringList{QStringLiteral("guest-1")});
}

TEST_F(CreateOrderControllerTest, AContactIsWrittenToTheOfferOnlyWhenSomethingNewWasCaptured)
{
    struct Case {
        const char *name;
        QString offerName;
        QString offerPhone;
        QString enteredName;
        QString enteredPhone;
        QStringList journal;
        QString resultName;
        QString resultPhone;
    };
    const Case cases[] = {
        {"nothing missing", "Ada", "+905321112233", "Other", "+905559998877", {}, "Ada", "+905321112233"},
        {"the phone captured", "Ada", "", "", "+905321112233", {"offer T-7 Ada +905321112233"}, "Ada", "+905321112233"},
        {"both captured", "", "", "ece  ak", "+905321112233", {"offer T-7 Ece Ak +905321112233"}, "Ece Ak", "+905321112233"},
        {"a missing name left empty, phone present", "", "+905321112233", " ", "", {}, "", "+905321112233"},
    };
    for (const Case &c : cases) {
        fakes().journal.clear();
        const Offer offer = orderSourceOffer(1, [&](Offer::Fields &f) {
            f.contactName = c.offerName;
            f.contactPhone = c.offerPhone;
        });
        const Offer prepared = run(CreateOrderController::prepareOfferForOrderCreation(c.enteredName, c.enteredPhone, offer));
        EXPECT_EQ(fakes().journal, c.journal) << c.name;
        EXPECT_EQ(prepared.contactName(), c.resultName) << c.name;
        EXPECT_EQ(prepared.contactPhone(), c.resultPhone) << c.name;
    }
}

TEST_F(CreateOrderControllerTest, SavingBuildsFromTheOrdersStoredAtTheCommit)
{
    struct Case {
        const char *name;
        std::vector<Order> known;
        std::vector<Order> takenMeanwhile;
        QStringList written;
    };
    const Case cases[] = {
        {"nothing taken", {}, {}, {"order T-7-1", "order T-7-2", "order T-7-3"}},
        {"another device took unit 2 after the page looked", {}, {existingUnitOrder("other", 2)}, {"order T-7-1", "order T-7-3"}},
        {"the page knew unit 1", {existingUnitOrder("known", 1)}, {}, {"order T-7-2", "order T-7-3"}},
        {"a known live order since cancelled is free again", {existingUnitOrder("x", 3)},
         {existingUnitOrder("x", 3, OrderStatus::cancelled)}, {"order T-7-1", "order T-7-2", "order T-7-3"}},
        {"everything taken meanwhile", {},
         {existingUnitOrder("p", 1), existingUnitOrder("q", 2), existingUnitOrder("r", 3)}, {}},
    };
    for (const Case &c : cases) {
        fakes().journal.clear();
        fakes().orders.stored.clear();
        fakes().orders.takenMeanwhile = c.takenMeanwhile;
        const std::vector<Order> saved =
            run(CreateOrderController::saveOrders(c.known, orderSourceOffer(3), OrderPriority::normal, QString()));
        EXPECT_EQ(fakes().journal, c.written) << c.name;
        EXPECT_EQ(saved.size(), std::size_t(c.written.size())) << c.name;
    }
}

TEST_F(CreateOrderControllerTest, ASubmissionStoresTheCapturedContactThenTheOrdersAndClosesWithTheFirst)
{
    const Offer offer = orderSourceOffer(2, [](Offer::Fields &f) { f.contactPhone.clear(); });
    run(submitFor(offer, QString(), QStringLiteral("532 111 22 33")));
    EXPECT_EQ(fakes().journal, (QStringList{"offer T-7 Ayşe Yılmaz +905321112233", "order T-7-1", "order T-7-2", "reload"}));
    ASSERT_EQ(closedWith.size(), 1u);
    EXPECT_EQ(closedWith[0].sourceOfferUnitIndex(), 1);
    EXPECT_EQ(closedWith[0].contactPhone(), QStringLiteral("+905321112233"));
    EXPECT_EQ(closedWith[0].priority(), OrderPriority::high);
    EXPECT_EQ(closedWith[0].specialNotes(), QStringLiteral("crane on site"));
    EXPECT_FALSE(CreateOrderController::instance().isSubmitting());
}

TEST_F(CreateOrderControllerTest, TwoQuickSubmissionsCreateOnce)
{
    const Offer offer = orderSourceOffer(2);
    fakes().orders.gate.arm();
    auto first = submitFor(offer);
    EXPECT_TRUE(CreateOrderController::instance().isSubmitting());
    run(submitFor(offer));
    EXPECT_EQ(fakes().orders.creations, 1) << "the second tap returns at once";
    fakes().orders.gate.open();
    run(std::move(first));
    EXPECT_EQ(fakes().orders.creations, 1);
    EXPECT_EQ(fakes().orders.stored.size(), 2u);
    EXPECT_EQ(closedWith.size(), 1u);
    EXPECT_FALSE(CreateOrderController::instance().isSubmitting());
}

TEST_F(CreateOrderControllerTest, SubmissionOutcomesWithoutNewOrdersOrWithFailures)
{
    struct Case {
        const char *name;
        std::function<void(test::FakeCreateOrderCollaborators &, bool &mounted)> arrange;
        std::vector<Order> pageOrders;
        bool fails;
        QStringList journal;
        bool closes;
        QString debugLine;
    };
    const Case cases[] = {
        {"every unit known to the page as taken",
         [](test::FakeCreateOrderCollaborators &, bool &) {}, {existingUnitOrder("a", 1), existingUnitOrder("b", 2)},
         false, {}, false, {}},
        {"every unit stored as taken",
         [](test::FakeCreateOrderCollaborators &f, bool &) {
             f.orders.stored = {existingUnitOrder("a", 1), existingUnitOrder("b", 2)};
         },
         {}, false, {}, false, {}},
        {"the order store fails",
         [](test::FakeCreateOrderCollaborators &f, bool &) { f.orders.failCreation = true; }, {}, true, {}, false,
         "Create order save failed: order store unavailable\n"},
        {"the lookup fails: the page's orders decide",
         [](test::FakeCreateOrderCollaborators &f, bool &) { f.failLookup = true; }, {existingUnitOrder("a", 1)}, false,
         {"order T-7-2", "reload"}, true, "Create order occupancy lookup failed: lookup unavailable"},
        {"the list reload fails: the page still closes",
         [](test::FakeCreateOrderCollaborators &f, bool &) { f.failReload = true; }, {}, false,
         {"order T-7-1", "order T-7-2", "reload"}, true, "Create order reload failed: list unavailable\n"},
        {"the page went away meanwhile: no reload, no close",
         [](test::FakeCreateOrderCollaborators &, bool &m) { m = false; }, {}, false, {"order T-7-1", "order T-7-2"},
         false, {}},
    };
    for (const Case &c : cases) {
        test::CreateOrderFakesInstalled fresh;
        fresh.collaborators->user = creator();
        bool pageShown = true;
        c.arrange(*fresh.collaborators, pageShown);
        mounted = pageShown;
        closedWith.clear();
        test::DebugLogCapture log;
        const auto failure = [&] {
            try {
                run(CreateOrderSubmitHandler::submit({}, {}, QStringLiteral("TR"), page(), c.pageOrders, orderSourceOffer(2),
                                                     OrderPriority::normal, {}));
            } catch (const StateError &) {
                return true;
            }
            return false;
        }();
        EXPECT_EQ(failure, c.fails) << c.name;
        EXPECT_EQ(fresh.collaborators->journal, c.journal) << c.name;
        EXPECT_EQ(!closedWith.empty(), c.closes) << c.name;
        EXPECT_FALSE(CreateOrderController::instance().isSubmitting()) << c.name;
        if (!c.debugLine.isEmpty()) {
            EXPECT_TRUE(log.lines().contains(c.debugLine)) << c.name << ": " << log.lines().join(QLatin1Char('|')).toStdString();
        }
    }
}

TEST_F(CreateOrderControllerTest, ACapturedContactStaysOnTheOfferWhenTheOrdersFail)
{
    fakes().orders.failCreation = true;
    const Offer offer = orderSourceOffer(1, [](Offer::Fields &f) { f.contactName.clear(); });
    EXPECT_THROW(run(submitFor(offer, QStringLiteral("deniz kaya"))), StateError);
    ASSERT_EQ(fakes().offers.offers.size(), 1u);
    EXPECT_EQ(fakes().offers.offers.front().contactName(), QStringLiteral("Deniz Kaya"));
    EXPECT_TRUE(fakes().orders.stored.empty());
    EXPECT_TRUE(closedWith.empty());
}

TEST_F(CreateOrderControllerTest, APageLeftOpenByAFailedSubmissionLoadsTheOffersOrdersAgain)
{
    CreateOrderPageState state;
    state.setOfferVariant(QVariant::fromValue(orderSourceOffer(2)));
    state.componentComplete();
    ASSERT_FALSE(state.ordersLoading());
    EXPECT_TRUE(state.ordersOfOffer().empty());
    EXPECT_TRUE(state.canSubmit());

    // Another device took unit 1 meanwhile, and this submission's transaction fails.
    fakes().orders.stored = {existingUnitOrder("other", 1)};
    fakes().orders.failCreation = true;
    QSignalSpy finished(&state, &CreateOrderPageState::finished);
    EXPECT_THROW(run(state.submitTask(nullptr)), StateError);
    EXPECT_EQ(finished.count(), 0);
    ASSERT_EQ(state.ordersOfOffer().size(), 1u) << "the page knows the stored order now";
    EXPECT_EQ(state.unitsHint(QString(), state.ordersRevision()).contains(QLatin1Char('1')), true);
    EXPECT_FALSE(CreateOrderController::instance().isSubmitting());
    EXPECT_FALSE(state.inputBlocked());
}

} // namespace
} // namespace quorvalin
