/*
 * Supplies the functions the work order and accounting screens call, by laying an installed set
 * over the application's defaults. current() copies what is installed and fills each gap on its
 * own, so a test can replace one function and keep the others. The defaults lead to the
 * repositories, the sheet and PDF services and the viewer opener.
 */
#include "features/order_revisions/services/order_document_services.h"

#include "core/app/app_repository_registry.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/order_revisions/services/order_accounting_pdf_service.h"
#include "features/order_revisions/services/order_pdf_export_opener.h"
#include "features/order_revisions/services/order_workshop_pdf_service.h"
#include "features/order_revisions/services/order_workshop_sheet_service.h"
#include "features/orders/repositories/financial_record_repository.h"

#include <QQuickItem>

namespace quorvalin {

namespace {

// Holds the one set shared by installForTests() and current(). A function-local static is built on
// first use, so it is ready whichever source file asks first.
std::optional<OrderDocumentServices> &installedServices()
{
    static std::optional<OrderDocumentServices> services;
    return services;
}

// Looks the repository up when the function is called, not when the set is put together.
QCoro::Task<std::optional<FinancialRecord>> readFinancialRecord(QString orderId, int revisionNumber)
{
    auto reading = AppRepositoryRegistry::financialRecordRepository()->getFinancialRecord(std::move(orderId), revisionNumber);
    std::optional<FinancialRecord> record = co_await reading;
    co_return record;
}

QCoro::Task<std::optional<Offer>> readOffer(QString offerId)
{
    auto reading = AppRepositoryRegistry::offerRepository()->getOfferById(std::move(offerId));
    std::optional<Offer> offer = co_await reading;
    co_return offer;
}

} // namespace

OrderDocumentServices OrderDocumentServices::current()
{
    // value_or() copies, so filling the gaps below leaves the installed set as it was given.
    OrderDocumentServices services = installedServices().value_or(OrderDocumentServices{});
    if (!services.loadWorkshopSheet)
        services.loadWorkshopSheet = [](Order order) { return OrderWorkshopSheetService::load(std::move(order)); };
    if (!services.exportWorkshopPdf)
        services.exportWorkshopPdf = [](Order order) { return OrderWorkshopPdfService::exportPdf(std::move(order)); };
    if (!services.getFinancialRecord)
        services.getFinancialRecord = &readFinancialRecord;
    if (!services.getOffer)
        services.getOffer = &readOffer;
    if (!services.exportAccountingPdf)
        services.exportAccountingPdf = [](QString currency, std::optional<Offer> offer, Order order, FinancialRecord record) {
            return OrderAccountingPdfService::exportPdf(std::move(currency), std::move(offer), std::move(order), std::move(record));
        };
    if (!services.openPdfExport)
        services.openPdfExport = &OrderPdfExportOpener::open;
    return services;
}

void OrderDocumentServices::installForTests(std::optional<OrderDocumentServices> services)
{
    // Replaces the whole set and merges nothing from an earlier one. Copies already handed out by
    // current() keep the functions they hold, so install before making the controller under test.
    installedServices() = std::move(services);
}

} // namespace quorvalin
