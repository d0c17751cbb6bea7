// Decoding one snapshot of a 10,000-order company as the orders watch does: every document's
// eight instants back to text, the stored form read, then the viewer's list (visibility filter
// and display order). The watch decodes a snapshot of this size on a worker.
#include "features/auth/models/app_user.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "features/orders/repositories/firestore_order_repository_queries.h"
#include "features/offers/utils/order_visibility.h"

#include <benchmark/benchmark.h>

using namespace quorvalin;

namespace {

constexpr int kOrderDecodeCollectionSize = 10000;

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
    fields.customerTitle = QStringLiteral("Müşteri %1 Su Deposu Ltd. Şti.").arg(i);
    fields.city = QStringLiteral("İzmir");
    fields.contactName = QStringLiteral("Ayşe Yılmaz");
    fields.contactPhone = QStringLiteral("+905320000000");
    fields.aFull = 4;
    fields.bFull = 3;
    fields.hFull = 2;
    fields.volume = 26.4;
    fields.material = QStringLiteral("Pregalvanized Steel");
    fields.specialNotes = QStringLiteral("Teslimat Haziran başında; nakliye müşteriye ait.");
    fields.status = OrderStatus::approved;
    fields.createdAt = LocalDateTime(2024, 5, 17, 9, 41, 7, 250).addMicroseconds(qint64(i) * 60000000);
    fields.createdByUserId = QStringLiteral("user-%1").arg(i % 7);
    fields.approvedByUserId = QStringLiteral("manager");
    fields.approvedAt = LocalDateTime(2024, 5, 18, 10, 0);
    fields.productionStageSnapshot = {QStringLiteral("Kesim"), QStringLiteral("Kaynak"), QStringLiteral("Montaj")};
    fields.visibleToUserIds = {QStringLiteral("user-1"), QStringLiteral("user-2")};
    CloudDocumentSnapshot document;
    document.id = fields.id;
    document.exists = true;
    document.data = FirestoreOrderRepositoryMapping::encodeOrder(Order(fields));
    return document;
}

std::vector<CloudDocumentSnapshot> orderDecodeDocuments()
{
    std::vector<CloudDocumentSnapshot> documents;
    documents.reserve(kOrderDecodeCollectionSize);
    for (int i = kOrderDecodeCollectionSize - 1; i >= 0; --i)
        documents.push_back(orderDecodeDocument(i));
    return documents;
}

void BM_OrderSnapshotDecode(benchmark::State &state)
{
    const std::vector<CloudDocumentSnapshot> documents = orderDecodeDocuments();
    for (auto _ : state) {
        std::vector<FirestoreOrderRepositoryQueries::DecodedOrderDocument> decoded = FirestoreOrderRepositoryQueries::decodeAll(documents);
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(BM_OrderSnapshotDecode)->Unit(benchmark::kMillisecond);

void BM_OrderSnapshotDecodeAndViewerList(benchmark::State &state)
{
    const std::vector<CloudDocumentSnapshot> documents = orderDecodeDocuments();
    const AppUser manager = AppUser(QStringLiteral("m"), QStringLiteral("Mo"), QStringLiteral("mo@x.com")).copyWith({.isManager = true});
    for (auto _ : state) {
        std::vector<Order> orders;
        orders.reserve(documents.size());
        for (FirestoreOrderRepositoryQueries::DecodedOrderDocument &document : FirestoreOrderRepositoryQueries::decodeAll(documents)) {
            if (document.order)
                orders.push_back(std::move(*document.order));
        }
        std::vector<Order> visible = OrderVisibility::filterForViewer(orders, manager);
        benchmark::DoNotOptimize(visible);
    }
}
BENCHMARK(BM_OrderSnapshotDecodeAndViewerList)->Unit(benchmark::kMillisecond);

} // namespace
