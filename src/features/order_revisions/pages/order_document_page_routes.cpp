/*
 * Fills the document slots of the order detail's optional services and opens the work order and
 * accounting pages. install() points the slots at the coroutines in the anonymous namespace, which
 * forward to OrderDocumentServices or to openWorkOrder and openAccounting; those two push a page
 * with its data as named properties. Results travel between the slots as QVariant, so what
 * exportWorkshopPdf and loadWorkshopSheet pack is unpacked by openPdfExport and openWorkOrderPage
 * after a type check.
 */
#include "features/order_revisions/pages/order_document_page_routes.h"

#include "core/services/navigator_page_push.h"
#include "features/order_revisions/services/order_document_services.h"
#include "features/orders/pages/order_detail/order_detail_optional_services.h"

#include <QQuickItem>
#include <QVariantMap>

#include <memory>

namespace quorvalin::OrderDocumentPageRoutes {

namespace {

QCoro::Task<QVariant> exportWorkshopPdf(Order order)
{
    const auto exportPdf = OrderDocumentServices::current().exportWorkshopPdf;
    auto exporting = exportPdf(std::move(order));
    const std::optional<OrderPdfExport> exported = co_await exporting;
    co_return exported ? QVariant::fromValue(*exported) : QVariant();
}

// An export that gave nothing arrives as an empty QVariant, whose meta type cannot match, so
// nothing is opened for it.
QCoro::Task<void> openPdfExport(QQuickItem *context, QVariant exported)
{
    if (exported.metaType() != QMetaType::fromType<OrderPdfExport>())
        co_return;
    const auto open = OrderDocumentServices::current().openPdfExport;
    auto opening = open(context, exported.value<OrderPdfExport>());
    co_await opening;
}

QCoro::Task<QVariant> loadWorkshopSheet(Order order)
{
    const auto load = OrderDocumentServices::current().loadWorkshopSheet;
    auto loading = load(std::move(order));
    const OrderWorkshopSheetData sheet = co_await loading;
    co_return QVariant::fromValue(sheet);
}

QCoro::Task<void> openWorkOrderPage(QQuickItem *context, Order order, QVariant sheet)
{
    // Anything other than sheet data leaves this empty, and openWorkOrder then leaves the property
    // out.
    std::optional<OrderWorkshopSheetData> data;
    if (sheet.metaType() == QMetaType::fromType<OrderWorkshopSheetData>())
        data = sheet.value<OrderWorkshopSheetData>();
    auto opening = openWorkOrder(context, std::move(order), std::move(data));
    co_await opening;
}

QCoro::Task<void> openAccountingPage(QQuickItem *context, Order order, FinancialRecord record)
{
    // The plain record becomes a filled optional here, so on this way in the page gets the
    // financialRecord property.
    auto opening = openAccounting(context, std::move(order), std::move(record));
    co_await opening;
}

} // namespace

QCoro::Task<void> openWorkOrder(QQuickItem *context, Order order, std::optional<OrderWorkshopSheetData> sheetData)
{
    QVariantMap properties{{QStringLiteral("order"), QVariant::fromValue(order)}};
    if (sheetData)
        properties.insert(QStringLiteral("sheetData"), QVariant::fromValue(*sheetData));
    auto showing = NavigatorPagePush::pushAndWait(context, kWorkOrderPageUrl, properties);
    co_await showing;
}

QCoro::Task<void> openAccounting(QQuickItem *context, Order order, std::optional<FinancialRecord> record)
{
    QVariantMap properties{{QStringLiteral("order"), QVariant::fromValue(order)}};
    if (record)
        properties.insert(QStringLiteral("financialRecord"), QVariant::fromValue(*record));
    auto showing = NavigatorPagePush::pushAndWait(context, kAccountingPageUrl, properties);
    co_await showing;
}

void install()
{
    // The copy carries over the members not assigned below; starting from a blank object would
    // drop what was installed before.
    OrderDetailOptionalServices services = OrderDetailOptionalServices::current();
    services.exportWorkshopPdf = &exportWorkshopPdf;
    services.openPdfExport = &openPdfExport;
    services.loadWorkshopSheet = &loadWorkshopSheet;
    services.openWorkOrderPage = &openWorkOrderPage;
    services.openAccountingPage = &openAccountingPage;
    OrderDetailOptionalServices::install(std::make_shared<const OrderDetailOptionalServices>(std::move(services)));
}

} // namespace quorvalin::OrderDocumentPageRoutes
