/*
 * Runs the work order detail controller through loading, PDF export and sign-in changes against
 * recording fakes instead of the real order document services. A test gives the controller an
 * order and perhaps a ready sheet through begin, then runs its coroutines to the end, or leaves
 * them suspended behind a closed gate and resumes them by turning the event loop. Results are read
 * from the controller's flags and from the fakes' ordered call list, which also shows which
 * services were not asked.
 */
#include "features/order_revisions/controllers/order_work_order_detail_controller.h"

#include "features/auth/controllers/auth_controller.h"
#include "support/coroutines.h"
#include "support/order_document_fakes.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace quorvalin {
namespace {

class OrderWorkOrderDetailControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OrderDocumentServices::installForTests(fakes->services());
        signIn(test::documentManager());
    }
    void TearDown() override
    {
        // The services and the signed-in user are shared by the whole process and outlive the
        // fixture, so both are reset or the next test would inherit them.
        OrderDocumentServices::installForTests(std::nullopt);
        AuthController::instance().bindableCurrentUser().setValue(nullptr);
    }
    // An empty optional becomes a null user, which means signed out. The value goes straight into
    // the bindable property, so a controller that is already alive sees the change.
    static void signIn(const std::optional<AppUser> &user)
    {
        AuthController::instance().bindableCurrentUser().setValue(user ? std::make_shared<const AppUser>(*user) : nullptr);
    }
    // Turns the event loop until the condition holds (the fakes' gates need turns).
    static void settle(const std::function<bool()> &done)
    {
        // The turn limit keeps a condition that never comes true from hanging the run. The loop
        // can therefore end with the condition still false, and a test needs its own check
        // afterwards.
        for (int turn = 0; turn < 200 && !done(); ++turn)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    std::shared_ptr<test::OrderDocumentFakes> fakes = std::make_shared<test::OrderDocumentFakes>();
};

TEST_F(OrderWorkOrderDetailControllerTest, GivenSheetShowsAtOnceAndNeverLoads)
{
    OrderWorkOrderDetailController controller;
    EXPECT_TRUE(controller.isLoading());
    controller.begin(test::documentOrder(), test::documentSheet(3));

    EXPECT_FALSE(controller.isLoading());
    EXPECT_TRUE(controller.hasContent());
    EXPECT_EQ(controller.layout(), test::documentSheet(3).layout);
    EXPECT_EQ(controller.tankParameters(), test::documentSheet(3).tankParameters);
    EXPECT_EQ(controller.materialList().size(), 3u);
    // Loading after a sheet was given must return without asking the service, hence the empty call
    // list.
    test::run(controller.load());
    EXPECT_TRUE(fakes->calls.isEmpty());
    EXPECT_DOUBLE_EQ(controller.widthModules(), 3);
    EXPECT_DOUBLE_EQ(controller.lengthModules(), 4.5);
    EXPECT_DOUBLE_EQ(controller.heightModules(), 2.5);
}

TEST_F(OrderWorkOrderDetailControllerTest, LoadsOnceAndAppliesTheSheet)
{
    OrderWorkOrderDetailController controller;
    controller.begin(test::documentOrder(), std::nullopt);
    EXPECT_FALSE(controller.hasContent());
    // Attached after begin, so only signals from the load are counted.
    QSignalSpy display(&controller, &OrderWorkOrderDetailController::displayChanged);

    test::run(controller.load());
    EXPECT_FALSE(controller.isLoading());
    EXPECT_TRUE(controller.hasContent());
    EXPECT_EQ(controller.materialList(), fakes->sheet.materialList);
    EXPECT_GT(display.count(), 0);

    // The whole list is compared, so a second load, or a call to another service, would fail here.
    test::run(controller.load());
    EXPECT_EQ(fakes->calls, QStringList{QStringLiteral("load:order-3042")});
}

TEST_F(OrderWorkOrderDetailControllerTest, FailedLoadEndsLoadingKeepsThePlaceholderAndPassesTheFailureOn)
{
    fakes->sheetFails = true;
    OrderWorkOrderDetailController controller;
    controller.begin(test::documentOrder(), std::nullopt);

    // The caller gets the exception, yet the loading flag must still come down on that path.
    EXPECT_THROW(test::run(controller.load()), StateError);
    EXPECT_FALSE(controller.isLoading());
    EXPECT_FALSE(controller.layout().has_value());
    EXPECT_FALSE(controller.hasContent());
}

TEST_F(OrderWorkOrderDetailControllerTest, ExportOutcomes)
{
    struct Case {
        const char *name;
        test::OrderDocumentFakes::Outcome outcome;
        bool gives;
        bool throws;
        bool busyAfter;
    };
    // Only a successful export leaves the flag up, because the caller still has to finish with the
    // result and call completePdfExport. The other two outcomes hand over nothing to complete.
    const Case cases[] = {
        {"exported: busy until completed", test::OrderDocumentFakes::Outcome::Exported, true, false, true},
        {"refused: nothing, not busy", test::OrderDocumentFakes::Outcome::Refused, false, false, false},
        {"failed: passed on, not busy", test::OrderDocumentFakes::Outcome::Failed, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fakes->exportOutcome = c.outcome;
        // A new controller for each case keeps a raised flag from carrying over.
        OrderWorkOrderDetailController controller;
        controller.begin(test::documentOrder(), test::documentSheet());
        std::optional<OrderPdfExport> exported;
        if (c.throws)
            EXPECT_THROW(test::run(controller.exportPdf()), StateError);
        else
            exported = test::run(controller.exportPdf());
        EXPECT_EQ(exported.has_value(), c.gives);
        if (exported) {
            EXPECT_EQ(*exported, fakes->pdfExport());
        }
        EXPECT_EQ(controller.isExportingPdf(), c.busyAfter);
        // Also called after a refused or failed export, where the flag is already down and must
        // stay so.
        controller.completePdfExport();
        EXPECT_FALSE(controller.isExportingPdf());
    }
}

TEST_F(OrderWorkOrderDetailControllerTest, SecondExportWhileOneRunsGivesNothing)
{
    fakes->exportGate->close();
    OrderWorkOrderDetailController controller;
    controller.begin(test::documentOrder(), test::documentSheet());
    std::optional<OrderPdfExport> first;
    bool firstDone = false;
    // The coroutine uses its captures through the lambda object, so the lambda is a named local
    // that outlives the suspended task.
    auto running = [&]() -> QCoro::Task<void> {
        auto exporting = controller.exportPdf();
        first = co_await exporting;
        firstDone = true;
    };
    auto task = running();
    // The flag is up before the first wait.
    EXPECT_TRUE(controller.isExportingPdf());
    // This call has to finish while the gate is still closed, so it must give up before it reaches
    // the service.
    EXPECT_FALSE(test::run(controller.exportPdf()).has_value());
    fakes->exportGate->open();
    settle([&] { return firstDone; });
    ASSERT_TRUE(firstDone);
    EXPECT_TRUE(first.has_value());
    EXPECT_EQ(fakes->calls.count(QStringLiteral("export:workshop:order-3042")), 1);
}

TEST_F(OrderWorkOrderDetailControllerTest, PdfFlowHoldsTheFlagUntilTheViewerCloses)
{
    fakes->viewerGate->close();
    OrderWorkOrderDetailController controller;
    QQuickItem view;
    controller.setView(&view);
    controller.begin(test::documentOrder(), test::documentSheet());
    bool done = false;
    auto running = [&]() -> QCoro::Task<void> {
        auto flowing = controller.generatePdfFlow();
        co_await flowing;
        done = true;
    };
    auto task = running();
    // At this point the export is over and the viewer is open, the stretch in which the flag must
    // still be up.
    settle([&] { return fakes->calls.contains(QStringLiteral("viewer:Work Order - 3042")); });
    EXPECT_TRUE(controller.isExportingPdf());
    fakes->viewerGate->open();
    settle([&] { return done; });
    ASSERT_TRUE(done);
    EXPECT_FALSE(controller.isExportingPdf());
    EXPECT_EQ(fakes->calls.last(), QStringLiteral("viewer:closed"));
}

TEST_F(OrderWorkOrderDetailControllerTest, FailedExportOpensNoViewerAndClearsTheFlag)
{
    fakes->exportOutcome = test::OrderDocumentFakes::Outcome::Failed;
    OrderWorkOrderDetailController controller;
    controller.begin(test::documentOrder(), test::documentSheet());
    // Unlike exportPdf, the flow keeps the failure to itself: an exception leaving it would fail
    // this test.
    test::run(controller.generatePdfFlow());
    EXPECT_FALSE(controller.isExportingPdf());
    EXPECT_EQ(fakes->calls, QStringList{QStringLiteral("export:workshop:order-3042")});
}

TEST_F(OrderWorkOrderDetailControllerTest, PdfTileFollowsTheSignedInMember)
{
    OrderWorkOrderDetailController controller;
    controller.begin(test::documentOrder(), test::documentSheet());
    EXPECT_TRUE(controller.canGeneratePdf());
    // Created after begin, so the count covers only what the sign-out causes.
    QSignalSpy display(&controller, &OrderWorkOrderDetailController::displayChanged);
    signIn(std::nullopt);
    EXPECT_FALSE(controller.canGeneratePdf());
    EXPECT_GT(display.count(), 0);
    signIn(test::documentManager());
    EXPECT_TRUE(controller.canGeneratePdf());
}

} // namespace
} // namespace quorvalin
