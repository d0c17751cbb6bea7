/*
 * Exercises the controller behind the accounting view of an order: which records it reads, which
 * currency it shows, who may use it and how a PDF export runs. Each test calls begin with an order
 * and perhaps a record, then usually awaits load, which fetches what begin was not given. The
 * installed document fakes log calls as strings such as read:offer:offer-1, so the tests can check
 * both the calls and their order. Services and the signed-in user are global, so the fixture sets
 * them before each test and clears them afterwards.
 */
#include "features/order_revisions/controllers/order_accounting_detail_controller.h"

#include "features/auth/controllers/auth_controller.h"
#include "support/coroutines.h"
#include "support/order_document_fakes.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace quorvalin {
namespace {

class OrderAccountingDetailControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OrderDocumentServices::installForTests(fakes->services());
        signIn(test::documentManager());
    }
    // The next test in the process would otherwise inherit these fakes and this user through the
    // two global access points.
    void TearDown() override
    {
        OrderDocumentServices::installForTests(std::nullopt);
        AuthController::instance().bindableCurrentUser().setValue(nullptr);
    }
    // An empty optional signs the user out. Calling it again replaces the manager whom SetUp
    // signed in, and that has to happen before begin, which already decides on access.
    static void signIn(const std::optional<AppUser> &user)
    {
        AuthController::instance().bindableCurrentUser().setValue(user ? std::make_shared<const AppUser>(*user) : nullptr);
    }
    static Order orderWithRevision(int revision)
    {
        Order::Fields fields = test::documentOrderFields();
        fields.activeRevisionNumber = revision;
        return Order(fields);
    }

    std::shared_ptr<test::OrderDocumentFakes> fakes = std::make_shared<test::OrderDocumentFakes>();
};

TEST_F(OrderAccountingDetailControllerTest, DisplayCurrencyStartsWithTheRecordsElseTl)
{
    // before is read after begin and after once load has ended. A given record decides the
    // currency at once, while a stored one can do so only when it has been read: TL first, then
    // USD.
    struct Case {
        const char *name;
        std::optional<FinancialRecord> given;
        std::optional<FinancialRecord> stored;
        QString before;
        QString after;
    };
    const Case cases[] = {
        {"given record in EUR", test::documentFinancialRecord(QStringLiteral("EUR")), std::nullopt, QStringLiteral("EUR"), QStringLiteral("EUR")},
        {"read record in USD", std::nullopt, test::documentFinancialRecord(QStringLiteral("USD")), QStringLiteral("TL"), QStringLiteral("USD")},
        {"no record at all", std::nullopt, std::nullopt, QStringLiteral("TL"), QStringLiteral("TL")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fakes are shared by all rows of the table, so each row must set the stored record
        // anew, also to none.
        fakes->record = c.stored;
        OrderAccountingDetailController controller;
        controller.begin(test::documentOrder(), c.given);
        EXPECT_EQ(controller.displayCurrency(), c.before);
        test::run(controller.load());
        EXPECT_EQ(controller.displayCurrency(), c.after);
        EXPECT_FALSE(controller.isLoading());
    }
}

TEST_F(OrderAccountingDetailControllerTest, LoadReadsWhatIsNotHeld)
{
    struct Case {
        const char *name;
        int revision;
        std::optional<FinancialRecord> given;
        std::optional<FinancialRecord> stored;
        QStringList calls;
        bool hasRecord;
        bool hasOffer;
    };
    // The calls are compared as an ordered list. A held record saves the record read, and the
    // offer is looked up only through a record, so without one there is no second read. The number
    // after the order id is the active revision: revision 2 reads order-3042:2, an unrevised order
    // reads order-3042:0.
    const Case cases[] = {
        {"held record: only its offer", 0, test::documentFinancialRecord(), std::nullopt, {QStringLiteral("read:offer:offer-1")}, true, true},
        {"the active revision's record, then its offer", 2, std::nullopt, test::documentFinancialRecord(),
         {QStringLiteral("read:record:order-3042:2"), QStringLiteral("read:offer:offer-1")}, true, true},
        {"no record: no offer read", 0, std::nullopt, std::nullopt, {QStringLiteral("read:record:order-3042:0")}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the log of the row before, which would otherwise show up in this row's list.
        fakes->calls.clear();
        fakes->record = c.stored;
        OrderAccountingDetailController controller;
        controller.begin(orderWithRevision(c.revision), c.given);
        test::run(controller.load());
        EXPECT_EQ(fakes->calls, c.calls);
        EXPECT_EQ(controller.hasRecord(), c.hasRecord);
        EXPECT_EQ(controller.offer().has_value(), c.hasOffer);
        EXPECT_FALSE(controller.isAccessDenied());
    }
}

TEST_F(OrderAccountingDetailControllerTest, RefusedMemberReadsNothing)
{
    signIn(test::documentSalesMember());
    OrderAccountingDetailController controller;
    controller.begin(test::documentOrder(), std::nullopt);
    // Already true before load, so a view can show the refusal without waiting. The later load
    // must then return without a single read.
    EXPECT_TRUE(controller.isAccessDenied());
    test::run(controller.load());
    EXPECT_TRUE(fakes->calls.isEmpty());
    EXPECT_FALSE(controller.isLoading());
    EXPECT_FALSE(controller.hasRecord());
    EXPECT_FALSE(controller.canGeneratePdf());
}

TEST_F(OrderAccountingDetailControllerTest, FailedReadEndsLoadingAndPassesTheFailureOn)
{
    fakes->readFails = true;
    OrderAccountingDetailController controller;
    controller.begin(test::documentOrder(), std::nullopt);
    // The failure has to reach the caller, yet the loading flag must still be cleared on the way
    // out, or the view would stay in its loading state.
    EXPECT_THROW(test::run(controller.load()), StateError);
    EXPECT_FALSE(controller.isLoading());
    EXPECT_FALSE(controller.hasRecord());
}

TEST_F(OrderAccountingDetailControllerTest, ChangingTheCurrencyRebuildsTheRowsAndRates)
{
    fakes->offer = test::documentOffer(QStringLiteral("USD"));
    OrderAccountingDetailController controller;
    controller.begin(test::documentOrder(), test::documentFinancialRecord(QStringLiteral("USD")));
    test::run(controller.load());
    // Attached after load so that the signals of loading itself do not count. The check asks for
    // more than zero, because the number of signals per change is not fixed.
    QSignalSpy display(&controller, &OrderAccountingDetailController::displayChanged);
    controller.setDisplayCurrency(QStringLiteral("EUR"));
    EXPECT_EQ(controller.displayCurrency(), QStringLiteral("EUR"));
    EXPECT_GT(display.count(), 0);
    // The offer's own rate for its currency, rounded to two decimals.
    EXPECT_DOUBLE_EQ(controller.usdRate(), 41.87);
}

TEST_F(OrderAccountingDetailControllerTest, TitleNumberIsADashWithoutAWorkOrder)
{
    Order::Fields fields = test::documentOrderFields();
    // Only the absent number makes the dash; the second controller shows the sample order's own
    // number as plain text.
    fields.workOrderNumber = std::nullopt;
    OrderAccountingDetailController controller;
    controller.begin(Order(fields), std::nullopt);
    EXPECT_EQ(controller.workOrderText(), QStringLiteral("-"));
    OrderAccountingDetailController numbered;
    numbered.begin(test::documentOrder(), std::nullopt);
    EXPECT_EQ(numbered.workOrderText(), QStringLiteral("3042"));
}

TEST_F(OrderAccountingDetailControllerTest, ExportOutcomes)
{
    // gives, throws and busyAfter describe the three ways an export can end. A refusal gives an
    // empty result without an exception, a failure throws, and only a success leaves the
    // controller busy.
    struct Case {
        const char *name;
        bool withRecord;
        test::OrderDocumentFakes::Outcome outcome;
        bool gives;
        bool throws;
        bool busyAfter;
        QStringList exports;
    };
    // The log entry names the kind of document, the display currency and the fact that the offer
    // went along, so one string checks all three.
    const QString call = QStringLiteral("export:accounting:USD:offer");
    const Case cases[] = {
        {"no record: nothing, no export", false, test::OrderDocumentFakes::Outcome::Exported, false, false, false, {}},
        {"exported in the display currency with the offer", true, test::OrderDocumentFakes::Outcome::Exported, true, false, true, {call}},
        {"refused", true, test::OrderDocumentFakes::Outcome::Refused, false, false, false, {call}},
        {"failed", true, test::OrderDocumentFakes::Outcome::Failed, false, true, false, {call}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fakes->exportOutcome = c.outcome;
        fakes->record = c.withRecord ? std::optional<FinancialRecord>(test::documentFinancialRecord()) : std::nullopt;
        OrderAccountingDetailController controller;
        controller.begin(test::documentOrder(), std::nullopt);
        test::run(controller.load());
        // Chosen after load, because load takes over the currency of a record it has read.
        controller.setDisplayCurrency(QStringLiteral("USD"));
        // Removes the reads, leaving the export as the only call that can appear in the log.
        fakes->calls.clear();
        std::optional<OrderPdfExport> exported;
        if (c.throws)
            EXPECT_THROW(test::run(controller.exportPdf()), StateError);
        else
            exported = test::run(controller.exportPdf());
        EXPECT_EQ(exported.has_value(), c.gives);
        // A successful export stays busy until the caller reports that it is done with the result.
        // Refused and failed exports release the flag themselves, so that the user can try again.
        EXPECT_EQ(controller.isExportingPdf(), c.busyAfter);
        EXPECT_EQ(fakes->calls, c.exports);
        // Called for every outcome, also when nothing is running, and must leave the controller
        // idle in each case.
        controller.completePdfExport();
        EXPECT_FALSE(controller.isExportingPdf());
    }
}

TEST_F(OrderAccountingDetailControllerTest, SecondExportWhileOneRunsGivesNothing)
{
    // Holds the first export inside the service, so the second one is sure to meet a running
    // export.
    fakes->exportGate->close();
    OrderAccountingDetailController controller;
    controller.begin(test::documentOrder(), test::documentFinancialRecord());
    bool done = false;
    // The lambda has a name so that it outlives the coroutine, which reaches done and controller
    // through the lambda object. A temporary would be gone before the gate opens.
    auto running = [&]() -> QCoro::Task<void> {
        auto exporting = controller.exportPdf();
        co_await exporting;
        done = true;
    };
    auto task = running();
    // The task ran up to the closed gate when it was called, so the flag is set without any turn
    // of the event loop.
    EXPECT_TRUE(controller.isExportingPdf());
    EXPECT_FALSE(test::run(controller.exportPdf()).has_value());
    fakes->exportGate->open();
    // Bounded, so an export that does not finish fails at the check of done instead of hanging the
    // test run.
    for (int turn = 0; turn < 200 && !done; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(done);
    EXPECT_EQ(fakes->calls.count(QStringLiteral("export:accounting:TL:")), 0);
    // filter matches part of an entry, so this counts accounting exports in any currency. Exactly
    // one means that the second call did not reach the service.
    EXPECT_EQ(fakes->calls.filter(QStringLiteral("export:accounting")).size(), 1);
}

} // namespace
} // namespace quorvalin
