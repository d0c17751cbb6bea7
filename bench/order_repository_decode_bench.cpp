// Decoding one snapshot of a company of 1,000 to 100,000 orders as the orders watch does: every
// document's eight instants back to text, the stored form read, then the viewer's list
// (visibility filter and display order). The watch decodes a snapshot of this size on a worker.
#include "features/auth/models/app_user.h"
#include "features/offers/utils/order_visibility.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "features/orders/repositories/firestore_order_repository_queries.h"
#include "repository_bench_samples.h"

#include <benchmark/benchmark.h>

using namespace quorvalin;

namespace {

// Builds document i as the cloud would hold it, from an order whose fields follow from i. Three
// neighbouring orders share one offer: i = 7 gives work order 3007, unit 2 of 3 of offer-2.
CloudDocumentSnapshot orderDecodeDocument(int i)
{
    Order::Fields fields;
    fields.id = QStringLiteral("order-%1").arg(i);
    fields.workOrderNumber = 3000 + i;
    fields.sourceOfferId = QStringLiteral("offer-%1").arg(i / 3);
    fields.sourceOfferNumber = fields.sourceOfferId;
    fields.sourceOfferUnitIndex = i % 3 + 1;
    fields.sourceOfferQuantity = 3;
    fields.sourceOfferDate = LocalDateTime(2024, 5, 16, 15, 2);
    fields.sourceOfferCurrency = QStringLiteral("TL");
    fields.sourceOfferUnitPriceExclVat = 100000.5 + i;
    fields.sourceOfferUnitPriceInclVat = 120000.6 + i;
    // Fields assigned below this call keep their values whatever the helper sets.
    bench::fillRepositorySampleFields(fields, i);
    fields.contactPhone = QStringLiteral("+905320000000");
    fields.status = OrderStatus::approved;
    // One minute later for each order. The qint64 is needed because 60,000,000 µs times i passes
    // the 32-bit range from i = 36.
    fields.createdAt = LocalDateTime(2024, 5, 17, 9, 41, 7, 250).addMicroseconds(qint64(i) * 60000000);
    fields.approvedByUserId = QStringLiteral("manager");
    fields.approvedAt = LocalDateTime(2024, 5, 18, 10, 0);
    fields.productionStageSnapshot = {QStringLiteral("Kesim"), QStringLiteral("Kaynak"), QStringLiteral("Montaj")};
    CloudDocumentSnapshot document;
    document.id = fields.id;
    document.exists = true;
    // Encoded with the repository's own mapping, so the decode is measured on the form that
    // mapping writes.
    document.data = FirestoreOrderRepositoryMapping::encodeOrder(Order(fields));
    return document;
}

// Returns a reference to documents the sample helper keeps, so asking for them copies nothing;
// orderDecodeDocument makes the single document for an index.
const std::vector<CloudDocumentSnapshot> &orderDecodeDocuments(int count)
{
    return bench::repositorySampleDocuments(QStringLiteral("orders"), count, &orderDecodeDocument);
}

// The decode alone. Each pass also pays for freeing its decoded records, as the vector ends with
// the loop body.
void BM_OrderSnapshotDecode(benchmark::State &state)
{
    const std::vector<CloudDocumentSnapshot> &documents = orderDecodeDocuments(int(state.range(0)));
    for (auto _ : state) {
        std::vector<FirestoreOrderRepositoryQueries::DecodedOrderDocument> decoded = FirestoreOrderRepositoryQueries::decodeAll(documents);
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(BM_OrderSnapshotDecode)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same decode followed by the viewer's list. Both benchmarks run at the same three sizes, so
// the difference between their times is roughly the cost of gathering, filtering and sorting.
void BM_OrderSnapshotDecodeAndViewerList(benchmark::State &state)
{
    const std::vector<CloudDocumentSnapshot> &documents = orderDecodeDocuments(int(state.range(0)));
    const AppUser manager = AppUser(QStringLiteral("m"), QStringLiteral("Mo"), QStringLiteral("mo@x.com")).copyWith({.isManager = true});
    for (auto _ : state) {
        std::vector<Order> orders;
        // An upper bound: documents without a readable record are left out below, so the list may
        // end up shorter.
        orders.reserve(documents.size());
        // The decoded documents live until this loop ends and are not used again, so each order is
        // moved out instead of copied.
        for (FirestoreOrderRepositoryQueries::DecodedOrderDocument &document : FirestoreOrderRepositoryQueries::decodeAll(documents)) {
            if (document.record)
                orders.push_back(std::move(*document.record));
        }
        std::vector<Order> visible = OrderVisibility::filterForViewer(orders, manager);
        benchmark::DoNotOptimize(visible);
    }
}
BENCHMARK(BM_OrderSnapshotDecodeAndViewerList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
