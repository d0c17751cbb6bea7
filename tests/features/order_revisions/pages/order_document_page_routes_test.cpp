/*
 * Installs the document page routes and checks what the order detail screen's shared optional
 * services offer afterwards. The fixture first puts fakes behind the document services, so the
 * installed handles can run to their end without a real backend. The tests then read the current
 * services back, once for their availability and once to run the sheet, export and viewer handles.
 */
#include "features/order_revisions/pages/order_document_page_routes.h"

#include "features/orders/pages/order_detail/order_detail_optional_services.h"
#include "support/coroutines.h"
#include "support/order_document_fakes.h"

#include <gtest/gtest.h>

#include <memory>

namespace quorvalin {
namespace {

class OrderDocumentPageRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { OrderDocumentServices::installForTests(fakes->services()); }
    void TearDown() override
    {
        // Both installs are static and outlive the fixture, so without this reset the next test
        // would start with these fakes and handles.
        OrderDocumentServices::installForTests(std::nullopt);
        OrderDetailOptionalServices::install(nullptr);
    }

    std::shared_ptr<test::OrderDocumentFakes> fakes = std::make_shared<test::OrderDocumentFakes>();
};

TEST_F(OrderDocumentPageRoutesTest, InstallOffersTheDocumentScreensAndKeepsTheRevisionOnes)
{
    // Only the revision request is registered beforehand. Its survival shows that install() merges
    // with existing handles, while the unset pending revision shows that it adds none of its own
    // there.
    auto revisions = std::make_shared<OrderDetailOptionalServices>();
    revisions->launchRevisionRequest = [](QQuickItem *, Order) -> QCoro::Task<void> { co_return; };
    OrderDetailOptionalServices::install(revisions);

    OrderDocumentPageRoutes::install();

    const OrderDetailScreenAvailability available = OrderDetailOptionalServices::current().availability();
    EXPECT_TRUE(available.workOrderDetail);
    EXPECT_TRUE(available.workOrderPdf);
    EXPECT_TRUE(available.accountingDetail);
    EXPECT_TRUE(available.revisionRequest);
    EXPECT_FALSE(available.pendingRevision);
}

TEST_F(OrderDocumentPageRoutesTest, TheDetailsHandlesCarryTheSheetAndTheExport)
{
    OrderDocumentPageRoutes::install();
    const OrderDetailOptionalServices services = OrderDetailOptionalServices::current();

    const QVariant sheet = test::run(services.loadWorkshopSheet(test::documentOrder()));
    ASSERT_EQ(sheet.metaType(), QMetaType::fromType<OrderWorkshopSheetData>());
    EXPECT_EQ(sheet.value<OrderWorkshopSheetData>(), fakes->sheet);

    const QVariant exported = test::run(services.exportWorkshopPdf(test::documentOrder()));
    ASSERT_EQ(exported.metaType(), QMetaType::fromType<OrderPdfExport>());
    EXPECT_EQ(exported.value<OrderPdfExport>(), fakes->pdfExport());

    // A refused export comes back as an invalid QVariant, which callers have to check before they
    // open it.
    fakes->exportOutcome = test::OrderDocumentFakes::Outcome::Refused;
    EXPECT_FALSE(test::run(services.exportWorkshopPdf(test::documentOrder())).isValid());

    // The viewer takes only an export; anything else opens nothing.
    test::run(services.openPdfExport(nullptr, QVariant(QStringLiteral("/tmp/other.pdf"))));
    test::run(services.openPdfExport(nullptr, exported));
    // Two open calls leave one pair of viewer entries, so the plain path string never reached the
    // viewer.
    EXPECT_EQ(fakes->calls.filter(QStringLiteral("viewer:")),
              QStringList({QStringLiteral("viewer:Work Order - 3042"), QStringLiteral("viewer:closed")}));
}

} // namespace
} // namespace quorvalin
