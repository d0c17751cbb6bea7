#include "core/stores/app_settings.h"
#include "features/order_revisions/services/order_workshop_sheet_service.h"

#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace quorvalin;

namespace {

// A large approved order: four layers and a half, half modules on both sides.
Order largeTankOrder()
{
    Order::Fields fields;
    fields.id = QStringLiteral("order-large");
    fields.workOrderNumber = 4120;
    fields.sourceOfferNumber = QStringLiteral("18F2A3C4B10");
    fields.customerTitle = QStringLiteral("Ege Su Yapı A.Ş.");
    fields.city = QStringLiteral("İzmir");
    fields.contactName = QStringLiteral("Ayşe Kaya");
    fields.contactPhone = QStringLiteral("+905321234567");
    fields.aFull = 24;
    fields.aHalf = 1;
    fields.bFull = 18;
    fields.bHalf = 1;
    fields.hFull = 4;
    fields.hHalf = 1;
    fields.volume = 2592;
    fields.isStainless = true;
    fields.createdAt = LocalDateTime(2025, 3, 5, 14, 30);
    fields.approvedAt = LocalDateTime(2025, 3, 6, 9, 0);
    return Order(std::move(fields));
}

// The fifth layer's module keys have no text, and each lookup logs a debug line: kept out of the
// terminal so that the figures measure the work, not the console.
void dropDebugLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// What one work order load computes once the user list has answered: the bill of materials, the
// sheet layout and the material list.
void BM_OrderWorkshopSheetBuild(benchmark::State &state)
{
    AppSettings::instance();
    const Order order = largeTankOrder();
    const QtMessageHandler previous = qInstallMessageHandler(&dropDebugLines);
    for (auto _ : state)
        benchmark::DoNotOptimize(OrderWorkshopSheetService::build(order, QStringLiteral("tr"), QStringLiteral("Can Demir")));
    qInstallMessageHandler(previous);
}
BENCHMARK(BM_OrderWorkshopSheetBuild);

} // namespace
