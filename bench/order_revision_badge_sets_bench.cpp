// The revision badges of the orders list at 10,000 revisions: every document of a snapshot
// decoded (the four instants back to text, then the stored form), then the two badge sets of a
// see-all viewer's scope and of a scope of 300 orders; and the same from the local copy's text.
#include "features/order_revisions/models/order_revision_json.h"
#include "features/order_revisions/repositories/firestore_order_revision_repository.h"
#include "features/order_revisions/repositories/local_order_revision_repository.h"
#include "features/order_revisions/repositories/order_revision_cloud_form.h"
#include "features/order_revisions/repositories/order_revision_read_scope.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "repository_bench_samples.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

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
        const OrderRevisionBadgeSets sets = scope.badgeSetsOf(FirestoreOrderRevisionRepository::readableRevisions(documents));
        benchmark::DoNotOptimize(sets);
    }
}
BENCHMARK(BM_OrderRevisionBadgeSetsFromSnapshot)->Args({10000, 1})->Args({10000, 0})->Unit(benchmark::kMillisecond);

void BM_OrderRevisionBadgeSetsFromLocalCopy(benchmark::State &state)
{
    nlohmann::ordered_json stored = nlohmann::ordered_json::object();
    for (int i = 0; i < int(state.range(0)); ++i) {
        const OrderRevision revision = badgeBenchRevision(i);
        stored[revision.id().toStdString()] = OrderRevisionJson::toJson(revision).toJson();
    }
    PreferenceStore preferences(std::make_shared<MemoryPreferenceBackend>());
    preferences.setString(LocalOrderRevisionRepository::kPreferenceKey, QString::fromStdString(stored.dump()));
    const LocalOrderRevisionRepository local(&preferences, [] { return std::optional<QString>(QStringLiteral("c1")); });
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

} // namespace
