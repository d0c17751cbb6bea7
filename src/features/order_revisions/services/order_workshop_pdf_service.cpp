/*
 * Produces the workshop PDF of an order in three layers. exportPdf() checks the permission, has
 * the bytes made and writes the file; generatePdfBytes() turns the prepared input into bytes on a
 * worker; prepareInput() collects the values the page needs. Each layer completes the sources it
 * is given and hands the completed set to the next, so replaced functions are used throughout. All
 * waits happen before the worker starts, which then needs only its own copy of the input.
 */
#include "features/order_revisions/services/order_workshop_pdf_service.h"

#include "features/offers/services/offer_pdf/offer_pdf_texts.h"
#include "features/order_revisions/services/order_pdf_worker.h"
#include "features/order_revisions/utils/order_pdf_page.h"
#include "features/order_revisions/utils/build_order_workshop_pdf_file_name.h"
#include "features/order_revisions/utils/order_workshop_pdf_policy.h"
#include "features/orders/utils/order_work_order_display.h"

#include <utility>

namespace quorvalin {

// Empty sources stand for the application's own, so this and the full version share one path.
QCoro::Task<std::optional<OrderPdfExport>> OrderWorkshopPdfService::exportPdf(Order order)
{
    auto exporting = exportPdf(std::move(order), OrderPdfSources{});
    std::optional<OrderPdfExport> exported = co_await exporting;
    co_return exported;
}

QCoro::Task<QByteArray> OrderWorkshopPdfService::generatePdfBytes(Order order)
{
    auto generating = generatePdfBytes(std::move(order), OrderPdfSources{});
    const QByteArray bytes = co_await generating;
    co_return bytes;
}

// Failures are not caught here: a source that throws ends the preparation and no partly filled
// input is returned.
QCoro::Task<OrderWorkshopPdfInput> OrderWorkshopPdfService::prepareInput(Order order, OrderPdfSources given)
{
    const OrderPdfSources sources = given.completed();
    OrderWorkshopPdfInput input;
    // The document language and the interface language are separate values and may differ, so the
    // input carries both.
    input.language = sources.documentLanguage();
    input.labelLanguage = sources.interfaceLanguage();
    // Loaded before the first wait, so a missing font ends the work before the branding, the sheet
    // or the drawing is asked for.
    input.fonts = OrderPdfFonts::load(sources.loadAsset);
    auto branding = sources.loadBranding();
    input.branding = co_await branding;
    // The order is passed as a copy, as it is read again for the material and the revision number
    // after the waits.
    auto loading = sources.loadSheet(order);
    const OrderWorkshopSheetData sheet = co_await loading;
    input.layout = sheet.layout;
    // Refers into the local sheet, which stays in the coroutine's frame while the drawing is
    // rendered.
    const TankParametersModel &tank = sheet.tankParameters;
    auto rendering = sources.renderIsometric(tank.heightInModules(), tank.lengthInModules(), tank.widthInModules(),
                                             OrderPdfPage::drawingOptions());
    input.isometricPng = co_await rendering;
    input.isStainless = order.isStainless();
    input.activeRevisionNumber = order.activeRevisionNumber();
    co_return input;
}

QCoro::Task<QByteArray> OrderWorkshopPdfService::generatePdfBytes(Order order, OrderPdfSources given)
{
    const OrderPdfSources sources = given.completed();
    auto preparing = prepareInput(std::move(order), sources);
    OrderWorkshopPdfInput input = co_await preparing;
    auto waiting = sources.waitForUi();
    co_await waiting;
    // The lambda owns the build function and the input, so the worker refers to no local of this
    // coroutine. Only that one function is copied, not the whole set of sources.
    auto building = OrderPdfWorker::run([build = sources.buildWorkshopDocument, input = std::move(input)] { return build(input); });
    const QByteArray bytes = co_await building;
    co_return bytes;
}

QCoro::Task<std::optional<OrderPdfExport>> OrderWorkshopPdfService::exportPdf(Order order, OrderPdfSources given)
{
    const OrderPdfSources sources = given.completed();
    // Asked before anything is read or rendered; a refused user gets an empty result instead of an
    // exception.
    if (!OrderWorkshopPdfPolicy::canGenerateWorkshopPdf(order, sources.currentUser()))
        co_return std::nullopt;
    auto generating = generatePdfBytes(order, sources);
    const QByteArray bytes = co_await generating;
    const QString language = sources.documentLanguage();
    const QString fileName = buildOrderWorkshopPdfFileName(order, language);
    QString title = OfferPdfTexts::pdfTranslate(QStringLiteral("order_workshop_pdf_viewer_title"), language);
    // The translated title holds a {number} placeholder; a text such as "Work order {number}" gets
    // the order's label in its place.
    title.replace(QLatin1String("{number}"), OrderWorkOrderDisplay::localizedLabel(order));
    auto writing = sources.writeFile(fileName, bytes);
    const QString path = co_await writing;
    co_return OrderPdfExport{fileName, title, path};
}

} // namespace quorvalin
