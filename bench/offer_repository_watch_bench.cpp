// What the offers watch does with one snapshot of a company of 1,000 to 100,000 offers: keep the
// offers decoded by document id, decode what is new or changed, and make the viewer's list
// (visibility filter and the number order). The engine's own work for the snapshot is measured in
// cloud_database_bench.cpp.
#include "core/utils/unix_millis_hex.h"
#include "features/auth/models/app_user.h"
#include "features/offers/repositories/firestore_offer_repository_document_cache.h"
#include "features/offers/repositories/firestore_offer_repository_mapping.h"
#include "features/offers/utils/offer_visibility.h"
#include "repository_bench_samples.h"

#include <benchmark/benchmark.h>

using namespace quorvalin;

namespace {

CloudDocumentSnapshot offerWatchDocument(int i, qint64 version)
{
    Offer::Fields fields;
    fields.id = UnixMillisHex::encodeMillis(1715938867250 + qint64(i) * 60000);
    fields.offerNumber = fields.id;
    bench::fillRepositorySampleFields(fields, i);
    fields.contactPhone = QStringLiteral("+90 532 000 00 00");
    fields.currency = QStringLiteral("TL");
    fields.priceExclVat = 100000.5 + i;
    fields.priceInclVat = 120000.6 + i;
    fields.date = QDateTime::fromMSecsSinceEpoch(1715938867250 + qint64(i) * 60000);
    CloudDocumentSnapshot document;
    document.id = fields.id;
    document.exists = true;
    document.data = FirestoreOfferRepositoryMapping::encodeOffer(Offer(fields));
    document.updateTime = CloudTimestamp(version);
    return document;
}

CloudQuerySnapshot offerWatchSnapshot(int count)
{
    CloudQuerySnapshot snapshot;
    snapshot.documents = bench::repositorySampleDocuments(QStringLiteral("offers"), count, [](int i) { return offerWatchDocument(i, 1); });
    return snapshot;
}

const AppUser &offerWatchManager()
{
    static const AppUser manager = AppUser(QStringLiteral("m"), QStringLiteral("Mo"), QStringLiteral("mo@x.com")).copyWith({.isManager = true});
    return manager;
}

// The first snapshot, all of it on one thread: every document decoded, then the viewer's list.
// The watch decodes this many documents on a worker (below).
void BM_OfferWatchFirstSnapshotDecodedHere(benchmark::State &state)
{
    const CloudQuerySnapshot snapshot = offerWatchSnapshot(int(state.range(0)));
    for (auto _ : state) {
        FirestoreOfferRepositoryDocumentCache cache;
        std::vector<Offer> offers = OfferVisibility::filterForViewer(cache.apply(snapshot), offerWatchManager());
        benchmark::DoNotOptimize(offers);
    }
}
BENCHMARK(BM_OfferWatchFirstSnapshotDecodedHere)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The first snapshot's share of the UI thread in the watch: counting the documents to decode;
// the worker then keeps and decodes them all; then the viewer's list.
void BM_OfferWatchFirstSnapshotOnTheUiThread(benchmark::State &state)
{
    const CloudQuerySnapshot snapshot = offerWatchSnapshot(int(state.range(0)));
    FirestoreOfferRepositoryDocumentCache decodedElsewhere;
    const std::vector<Offer> decoded = decodedElsewhere.applyQuietly(snapshot).records;
    for (auto _ : state) {
        FirestoreOfferRepositoryDocumentCache cache;
        int changed = cache.changedCount(snapshot);
        benchmark::DoNotOptimize(changed);
        std::vector<Offer> offers = OfferVisibility::filterForViewer(decoded, offerWatchManager());
        benchmark::DoNotOptimize(offers);
    }
}
BENCHMARK(BM_OfferWatchFirstSnapshotOnTheUiThread)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A later snapshot in which one document changed.
void BM_OfferWatchOneChangedDocument(benchmark::State &state)
{
    CloudQuerySnapshot snapshot = offerWatchSnapshot(int(state.range(0)));
    FirestoreOfferRepositoryDocumentCache cache;
    cache.apply(snapshot);
    qint64 version = 1;
    for (auto _ : state) {
        snapshot.documents[snapshot.documents.size() / 2].updateTime = CloudTimestamp(++version);
        std::vector<Offer> offers = OfferVisibility::filterForViewer(cache.apply(snapshot), offerWatchManager());
        benchmark::DoNotOptimize(offers);
    }
}
BENCHMARK(BM_OfferWatchOneChangedDocument)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The decoding alone, per document.
void BM_OfferWatchDecodeOne(benchmark::State &state)
{
    const CloudDocumentSnapshot document = offerWatchDocument(7, 1);
    for (auto _ : state) {
        Offer offer = FirestoreOfferRepositoryMapping::mapOfferDocument(document);
        benchmark::DoNotOptimize(offer);
    }
}
BENCHMARK(BM_OfferWatchDecodeOne)->Unit(benchmark::kMicrosecond);

} // namespace
