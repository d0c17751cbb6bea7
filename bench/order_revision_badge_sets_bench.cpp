// The revision badges of the orders list at 10,000 revisions: every document of a snapshot
// decoded (the four instants back to text, then the stored form), then the two badge sets of a
// see-all viewer's scope and of a scope of 300 orders (the watch decodes a snapshot this large on
// a worker); and the same from the local copy's text: decoded on the calling thread, and as the
// repository reads it, the text on the UI thread and its decode and sets on a worker (Time is the wait,
// "longest_ui_slice_ms" the longest stretch the UI thread's event loop was held).
#include "core/firebase/cloud_readable_records.h"
#include "features/order_revisions/repositories/firestore_order_revision_repository.h"
#include "features/order_revisions/repositories/local_order_revision_repository.h"
#include "features/order_revisions/repositories/order_revision_cloud_form.h"
#include "features/orders/repositories/order_revision_read_scope.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "platform/clock/time_limit.h"
#include "repository_bench_samples.h"
#include "support/ui_slice_meter.h"

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>

using namespace quorvalin;

namespace {

OrderRevision badgeBenchRevision(int i)
{
    static constexpr OrderRevisionStatus statuses[] = {OrderRevisionStatus::pendingOffer, OrderRevisionStatus::pendingCustomerApproval,
                                                       OrderRevisionStatus::approved, OrderRevisionStatus::rejected,
                                                       OrderRevisionStatus::cancelled};
    OrderRevision::Fields fields;
    fields.id = QStringLiteral("revision-%1").arg(i);
    fields.orderId = QStringLiteral("order-%1").arg(i / 2);
    fields.revisionNumber = i % 2 + 1;
    fields.requestedConfiguration.aFull = 4;
    fields.requestedConfiguration.bFull = 3;
    fields.requestedConfiguration.hFull = 2;
    fields.requestedConfiguration.hHalf = 1;
    fields.requestedConfiguration.volume = 30.0;
    fields.requestedConfiguration.material = QStringLiteral("Pregalvanized Steel");
    fields.reasonNote = QStringLiteral("The gate is narrower than planned.");
    fields.status = statuses[i % 5];
    fields.requestedAt = LocalDateTime(2025, 3, 7, 14, 5, 9, 123).addMicroseconds(qint64(i) * 60000000);
    fields.requestedByUserId = QStringLiteral("stager");
    if (fields.status != OrderRevisionStatus::pendingOffer) {
        fields.revisionOfferId = QStringLiteral("T-%1-R1").arg(i);
        fields.revisionOfferNumber = fields.revisionOfferId;
        fields.operationalCostBearer = OrderRevisionOperationalCostBearer::customer;
        fields.operationalCostInclVat = 1250.5;
        fields.offerCreatedAt = fields.requestedAt.addMicroseconds(3600000000);
        fields.offerCreatedByUserId = QStringLiteral("quoter");
    }
    return OrderRevision(std::move(fields));
}

CloudDocumentSnapshot badgeBenchDocument(int i)
{
    const OrderRevision revision = badgeBenchRevision(i);
    CloudDocumentSnapshot document;
    document.id = revision.id();
    document.exists = true;
    document.data = OrderRevisionCloudForm::encode(revision);
    return document;
}

const std::vector<CloudDocumentSnapshot> &badgeBenchDocuments(int count)
{
    return bench::repositorySampleDocuments(QStringLiteral("order_revisions"), count, &badgeBenchDocument);
}

OrderRevisionReadScope badgeBenchScope(bool wholeCollection)
{
    if (wholeCollection)
        return OrderRevisionReadScope::wholeCollection();
    QStringList ids;
    for (int i = 0; i < 300; ++i)
        ids.append(QStringLiteral("order-%1").arg(i * 7));
    return OrderRevisionReadScope::ofOrders(ids);
}

void BM_OrderRevisionBadgeSetsFromSnapshot(benchmark::State &state)
{
    const std::vector<CloudDocumentSnapshot> &documents = badgeBenchDocuments(int(state.range(0)));
    const OrderRevisionReadScope scope = badgeBenchScope(state.range(1) != 0);
    for (auto _ : state) {
        // The decode the watch runs on a worker, then the sets on the UI thread.
        std::vector<OrderRevision> revisions;
        revisions.reserve(documents.size());
        for (CloudDecodedDocument<OrderRevision> &decoded :
             CloudReadableRecords::decodeAll<OrderRevision>(documents, &FirestoreOrderRevisionRepository::decodeDocument)) {
            if (decoded.record)
                revisions.push_back(std::move(*decoded.record));
        }
        const OrderRevisionBadgeSets sets = scope.badgeSetsOf(revisions);
        benchmark::DoNotOptimize(sets);
    }
}
BENCHMARK(BM_OrderRevisionBadgeSetsFromSnapshot)->Args({10000, 1})->Args({10000, 0})->Unit(benchmark::kMillisecond);

void BM_OrderRevisionBadgeSetsFromLocalCopy(benchmark::State &state)
{
    PreferenceStore preferences(std::make_shared<MemoryPreferenceBackend>());
    const LocalOrderRevisionRepository local(&preferences, [] { return std::optional<QString>(QStringLiteral("c1")); });
    std::vector<OrderRevision> saved;
    for (int i = 0; i < int(state.range(0)); ++i)
        saved.push_back(badgeBenchRevision(i));
    local.storeNow(saved);
    const OrderRevisionReadScope scope = OrderRevisionReadScope::wholeCollection();
    for (auto _ : state) {
        std::vector<OrderRevision> revisions;
        for (const auto &[id, revision] : local.readAll())
            revisions.push_back(revision);
        const OrderRevisionBadgeSets sets = scope.badgeSetsOf(revisions);
        benchmark::DoNotOptimize(sets);
    }
}
BENCHMARK(BM_OrderRevisionBadgeSetsFromLocalCopy)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_OrderRevisionBadgeSetsFromLocalCopyOffUiThread(benchmark::State &state)
{
    PreferenceStore preferences(std::make_shared<MemoryPreferenceBackend>());
    LocalOrderRevisionRepository local(&preferences, [] { return std::optional<QString>(QStringLiteral("c1")); });
    std::vector<OrderRevision> saved;
    for (int i = 0; i < int(state.range(0)); ++i)
        saved.push_back(badgeBenchRevision(i));
    local.storeNow(saved);
    const OrderRevisionReadScope scope = OrderRevisionReadScope::wholeCollection();
    double longestSliceMs = 0;
    for (auto _ : state) {
        bench::UiSliceMeter meter;
        std::optional<OrderRevisionBadgeSets> sets = QCoro::waitFor(withTimeLimit(local.getRevisionBadgeSets(scope), std::chrono::seconds(30)));
        if (!sets) {
            state.SkipWithError("the read took longer than 30 s");
            return;
        }
        longestSliceMs = std::max(longestSliceMs, meter.longestMs());
        benchmark::DoNotOptimize(sets);
    }
    // The longest stretch the UI thread's event loop was held.
    state.counters["longest_ui_slice_ms"] = longestSliceMs;
}
BENCHMARK(BM_OrderRevisionBadgeSetsFromLocalCopyOffUiThread)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
