#include "features/order_revisions/services/order_accounting_pdf_service.h"
#include "features/order_revisions/services/order_workshop_pdf_service.h"
#include "features/order_revisions/services/order_workshop_sheet_service.h"
#include "platform/clock/time_limit.h"
#include "support/ui_slice_meter.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <QTimer>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <stdexcept>

using namespace quorvalin;

namespace {

QByteArray orderBenchLogo(QColor colour, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An approved stainless order of 6 × 4 × 3 modules.
Order orderBenchOrder()
{
    Order::Fields f;
    f.id = QStringLiteral("order-bench");
    f.workOrderNumber = 1234;
    f.status = OrderStatus::approved;
    f.customerTitle = QStringLiteral("Bergmann Wassertechnik GmbH");
    f.city = QStringLiteral("İstanbul, Tuzla");
    f.aFull = 6;
    f.bFull = 4;
    f.hFull = 3;
    f.isStainless = true;
    f.volume = 72;
    f.activeRevisionNumber = 2;
    f.createdByUserId = QStringLiteral("u1");
    f.sourceOfferNumber = QStringLiteral("19A3F2C4B10");
    f.sourceOfferCurrency = QStringLiteral("USD");
    f.sourceOfferExchangeRate = 32.5;
    f.sourceOfferUnitPriceExclVat = 18250;
    f.sourceOfferUnitPriceInclVat = 21900;
    f.specialNotes = QStringLiteral("Deliver before noon; the site crane is booked for the morning only.");
    return Order(f);
}

FinancialRecord orderBenchRecord()
{
    FinancialRecord::Fields f;
    f.workOrderNumber = 1234;
    f.sourceOfferNumber = QStringLiteral("19A3F2C4B10");
    f.customerTitle = QStringLiteral("Bergmann Wassertechnik GmbH");
    f.currency = QStringLiteral("USD");
    f.exchangeRate = 32.5;
    f.revisionNumber = 2;
    return FinancialRecord(f);
}

// The application's own asset reading, sheet data, accounting rows, drawing, yield and layout;
// the company profile made once (its read is the cloud's cost).
OrderPdfSources orderBenchSources(std::shared_ptr<std::atomic<bool>> layoutOffUi)
{
    OrderPdfSources s;
    s.currentUser = [] { return std::optional<AppUser>(AppUser(QStringLiteral("u1"), QStringLiteral("A"), QStringLiteral("a@x.c"))); };
    s.documentLanguage = [] { return QStringLiteral("en"); };
    OfferPdfBranding branding;
    branding.companyName = QStringLiteral("Quorvalin Tank Sistemleri A.Ş.");
    branding.leftLogo = orderBenchLogo(QColor(0x1e, 0x3a, 0x8a), 600, 200);
    branding.rightLogo = orderBenchLogo(QColor(0x99, 0x1b, 0x1b), 400, 400);
    s.loadBranding = [branding]() -> QCoro::Task<OfferPdfBranding> { co_return branding; };
    // The sheet data and the accounting rows built for real on the UI thread, as the services do.
    s.loadSheet = [](Order order) -> QCoro::Task<OrderWorkshopSheetData> {
        OrderWorkshopSheetData data = OrderWorkshopSheetService::build(order, QStringLiteral("en"), QStringLiteral("Ayşe Yılmaz"));
        co_return data;
    };
    const QThread *ui = QThread::currentThread();
    s.buildWorkshopDocument = [layoutOffUi, ui](const OrderWorkshopPdfInput &input) {
        *layoutOffUi = QThread::currentThread() != ui;
        return OrderWorkshopPdfDocument::build(input);
    };
    s.buildAccountingDocument = [layoutOffUi, ui](const OrderAccountingPdfInput &input) {
        *layoutOffUi = QThread::currentThread() != ui;
        return OrderAccountingPdfDocument::build(input);
    };
    return s;
}

// From the call to the bytes, goal 150 ms, with no UI slice above 16 ms: "cold_ms" is the first
// call of the process (fonts registered, the drawing's face loaded for the first time);
// "layout_off_ui" is 1 when the layout ran on a worker.
// A task that failed before its first wait once left waitFor waiting for ever: a limit ends it.
template <typename T> T orderBenchBytesOf(QCoro::Task<T> task)
{
    std::optional<T> value = QCoro::waitFor(withTimeLimit(std::move(task), std::chrono::seconds(30)));
    if (!value)
        throw std::runtime_error("the PDF took longer than 30 s");
    return *value;
}

QByteArray orderBenchBytes(QCoro::Task<QByteArray> task)
{
    return orderBenchBytesOf(std::move(task));
}

template <typename Generate> void orderBenchFromCallToBytes(benchmark::State &state, Generate generate)
{
    auto layoutOffUi = std::make_shared<std::atomic<bool>>(false);
    const OrderPdfSources sources = orderBenchSources(layoutOffUi);
    QElapsedTimer cold;
    cold.start();
    QByteArray first;
    double coldSliceMs = 0;
    try {
        bench::UiSliceMeter meter;
        first = orderBenchBytes(generate(sources));
        coldSliceMs = meter.longestMs();
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
        return;
    }
    const double coldMs = cold.nsecsElapsed() / 1e6;
    double longestSliceMs = 0;
    for (auto _ : state) {
        bench::UiSliceMeter meter;
        benchmark::DoNotOptimize(orderBenchBytes(generate(sources)));
        longestSliceMs = std::max(longestSliceMs, meter.longestMs());
    }
    state.counters["cold_ms"] = coldMs;
    state.counters["cold_longest_ui_slice_ms"] = coldSliceMs;
    state.counters["longest_ui_slice_ms"] = longestSliceMs;
    state.counters["layout_off_ui"] = layoutOffUi->load() ? 1 : 0;
    state.counters["bytes"] = double(first.size());
}

void BM_OrderWorkshopPdfFromCallToBytes(benchmark::State &state)
{
    orderBenchFromCallToBytes(state, [](const OrderPdfSources &sources) {
        return OrderWorkshopPdfService::generatePdfBytes(orderBenchOrder(), sources);
    });
}
BENCHMARK(BM_OrderWorkshopPdfFromCallToBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OrderAccountingPdfFromCallToBytes(benchmark::State &state)
{
    orderBenchFromCallToBytes(state, [](const OrderPdfSources &sources) {
        return OrderAccountingPdfService::generatePdfBytes(QStringLiteral("USD"), std::nullopt, orderBenchOrder(), orderBenchRecord(), sources);
    });
}
BENCHMARK(BM_OrderAccountingPdfFromCallToBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

namespace {

// The layout and serialisation alone, from a prepared input: what the worker does.
void BM_OrderWorkshopPdfDocumentBuild(benchmark::State &state)
{
    auto layoutOffUi = std::make_shared<std::atomic<bool>>(false);
    OrderPdfSources sources = orderBenchSources(layoutOffUi);
    const OrderWorkshopPdfInput input = orderBenchBytesOf(OrderWorkshopPdfService::prepareInput(orderBenchOrder(), sources));
    for (auto _ : state)
        benchmark::DoNotOptimize(OrderWorkshopPdfDocument::build(input));
}
BENCHMARK(BM_OrderWorkshopPdfDocumentBuild)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The values alone: fonts, sheet data and the drawing (rendered and encoded on its own worker).
void BM_OrderWorkshopPdfPrepare(benchmark::State &state)
{
    auto layoutOffUi = std::make_shared<std::atomic<bool>>(false);
    const OrderPdfSources sources = orderBenchSources(layoutOffUi);
    for (auto _ : state)
        benchmark::DoNotOptimize(orderBenchBytesOf(OrderWorkshopPdfService::prepareInput(orderBenchOrder(), sources)));
}
BENCHMARK(BM_OrderWorkshopPdfPrepare)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
