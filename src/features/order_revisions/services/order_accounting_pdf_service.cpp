/*
 * Produces the accounting PDF of an order in three layers: exportPdf checks the permission and
 * writes the file, generatePdfBytes makes the bytes, and prepareInput gathers the values for the
 * page. The first calls the second and the second the third, handing on the same OrderPdfSources,
 * through which assets, drawing, user and file access are reached. Only the building of the
 * document runs on the worker; everything it needs is collected before that.
 */
#include "features/order_revisions/services/order_accounting_pdf_service.h"

#include "features/offers/services/offer_pdf/offer_pdf_texts.h"
#include "features/order_revisions/services/order_pdf_worker.h"
#include "features/order_revisions/utils/order_pdf_page.h"
#include "features/order_revisions/utils/accounting_offer_exchange_rates.h"
#include "features/order_revisions/utils/build_order_accounting_pdf_file_name.h"
#include "features/order_revisions/utils/order_workshop_pdf_policy.h"
#include "features/orders/utils/order_tank_dimensions.h"

#include <utility>

namespace quorvalin {

// Empty sources stand for the application's own. The arguments are taken by value, so the
// coroutine's frame keeps them across its suspensions.
QCoro::Task<std::optional<OrderPdfExport>> OrderAccountingPdfService::exportPdf(QString displayCurrency, std::optional<Offer> offer,
                                                                                Order order, FinancialRecord record)
{
    auto exporting = exportPdf(std::move(displayCurrency), std::move(offer), std::move(order), std::move(record), OrderPdfSources{});
    std::optional<OrderPdfExport> exported = co_await exporting;
    co_return exported;
}

QCoro::Task<QByteArray> OrderAccountingPdfService::generatePdfBytes(QString displayCurrency, std::optional<Offer> offer, Order order,
                                                                    FinancialRecord record)
{
    auto generating =
        generatePdfBytes(std::move(displayCurrency), std::move(offer), std::move(order), std::move(record), OrderPdfSources{});
    const QByteArray bytes = co_await generating;
    co_return bytes;
}

QCoro::Task<OrderAccountingPdfInput> OrderAccountingPdfService::prepareInput(QString displayCurrency, std::optional<Offer> offer,
                                                                             Order order, FinancialRecord record, OrderPdfSources given)
{
    const OrderPdfSources sources = given.completed();
    OrderAccountingPdfInput input;
    input.language = sources.documentLanguage();
    // Loaded before the branding and the drawing are awaited, so a missing font fails the task
    // before that work starts.
    input.fonts = OrderPdfFonts::load(sources.loadAsset);
    auto branding = sources.loadBranding();
    input.branding = co_await branding;
    const AccountingOfferExchangeRates rates = AccountingOfferExchangeRates::fromOfferAndRecord(offer, record);
    input.exchangeRateText = OrderAccountingPdfDocument::exchangeRateText(displayCurrency, rates, input.language);
    const TankParametersModel tank = OrderTankDimensions::toTankParameters(order);
    // The dimensions go in as height, length, width, counted in modules.
    auto rendering = sources.renderIsometric(tank.heightInModules(), tank.lengthInModules(), tank.widthInModules(),
                                             OrderPdfPage::drawingOptions());
    input.isometricPng = co_await rendering;
    input.display = sources.buildAccountingDisplay(displayCurrency, input.language, offer, order, record);
    // Moved only here, because the exchange-rate text and the accounting rows above still read the
    // currency and the record.
    input.displayCurrency = std::move(displayCurrency);
    input.record = std::move(record);
    co_return input;
}

QCoro::Task<QByteArray> OrderAccountingPdfService::generatePdfBytes(QString displayCurrency, std::optional<Offer> offer, Order order,
                                                                    FinancialRecord record, OrderPdfSources given)
{
    // Sources coming from exportPdf are already completed; completing them here as well lets this
    // overload be called directly with gaps.
    const OrderPdfSources sources = given.completed();
    auto preparing = prepareInput(std::move(displayCurrency), std::move(offer), std::move(order), std::move(record), sources);
    OrderAccountingPdfInput input = co_await preparing;
    auto waiting = sources.waitForUi();
    co_await waiting;
    // The lambda owns both the build function and the input, so the worker does not reach into
    // this coroutine's frame or its sources.
    auto building = OrderPdfWorker::run([build = sources.buildAccountingDocument, input = std::move(input)] { return build(input); });
    const QByteArray bytes = co_await building;
    co_return bytes;
}

QCoro::Task<std::optional<OrderPdfExport>> OrderAccountingPdfService::exportPdf(QString displayCurrency, std::optional<Offer> offer,
                                                                                Order order, FinancialRecord record, OrderPdfSources given)
{
    const OrderPdfSources sources = given.completed();
    // Checked before anything is prepared, so a refused user causes neither a drawing nor a file.
    // generatePdfBytes does not repeat the check.
    if (!OrderAccountingPdfPolicy::canGenerateAccountingPdf(order, sources.currentUser()))
        co_return std::nullopt;
    // The record is copied and not moved, since the file name and the title below still need it.
    auto generating = generatePdfBytes(std::move(displayCurrency), std::move(offer), order, record, sources);
    const QByteArray bytes = co_await generating;
    const QString language = sources.documentLanguage();
    const QString fileName = buildOrderAccountingPdfFileName(record);
    QString title = OfferPdfTexts::pdfTranslate(QStringLiteral("order_accounting_detail_title"), language);
    // With work order 1042, a text such as "Order {number}" becomes "Order 1042".
    title.replace(QLatin1String("{number}"), QString::number(record.workOrderNumber()));
    auto writing = sources.writeFile(fileName, bytes);
    const QString path = co_await writing;
    co_return OrderPdfExport{fileName, title, path};
}

} // namespace quorvalin
