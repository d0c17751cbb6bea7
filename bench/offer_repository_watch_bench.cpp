// What the offers watch does with one snapshot of a 10,000-offer company: keep the offers decoded
// by document id, decode what is new or changed, and make the viewer's list (visibility filter
// and the number order). The engine's own work for the snapshot is measured in
// cloud_database_bench.cpp.
#include "core/utils/unix_millis_hex.h"
#include "features/auth/models/app_user.h"
#include "features/offers/repositories/firestore_offer_repository_document_cache.h"
#include "features/offers/repositories/firestore_offer_repository_mapping.h"
#include "features/offers/utils/offer_visibility.h"

#include <benchmark/benchmark.h>

using namespace quorvalin;

namespace {

constexpr int kOfferWatchCollectionSize = 10000;

CloudDocumentSnapshot offerWatchDocument(int i, qint64 version)
{
    Offer::Fields fields;
    fields.id = UnixMillisHex::encodeMillis(1715938867250 + qint64(i) * 60000);
    fields.offerNumber = fields.id;
    fields.customerTitle = QStringLiteral("Müşteri %1 Su Deposu Ltd. Şti.").arg(i);
    fields.city = QStringLiteral("İzmir");
    fields.contactName = QStringLiteral("Ayşe Yılmaz");
    fields.contactPhone = QStringLiteral("+90 532 000 00 00");
    fields.currency = QStringLiteral("TL");
    fields.priceExclVat = 100000.5 + i;
    fields.priceInclVat = 120000.6 + i;
    fields.date = QDateTime::fromMSecsSinceEpoch(1715938867250 + qint64(i) * 60000);
    fields.aFull = 4;
    fields.bFull = 3;
    fields.hFull = 2;
    fields.volume = 26.4;
    fields.material = QStringLiteral("Pregalvanized Steel");
    fields.createdByUserId = QStringLiteral("user-%1").arg(i % 7);
    fields.visibleToUserIds = {QStringLiteral("user-1"), QStringLiteral("user-2")};
    fields.specialNotes = QStringLiteral("Teslimat Haziran başında; nakliye müşteriye ait.");
    CloudDocumentSnapshot document;
    document.id = fields.id;
    document.exists = true;
    document.data = FirestoreOfferRepositoryMapping::encodeOffer(Offer(fields));
    document.updateTime = CloudTimestamp(version);
    return document;
}

CloudQuerySnapshot offerWatchSnapshot()
{
    CloudQuerySnapshot snapshot;
    snapshot.documents.reserve(kOfferWatchCollectionSize);
    for (int i = kOfferWatchCollectionSize - 1; i >= 0; --i)
        snapshot.documents.push_back(offerWatchDocument(i, 1));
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
    const CloudQuerySnapshot snapshot = offerWatchSnapshot();
    for (auto _ : state) {
        FirestoreOfferRepositoryDocumentCache cache;
        std::vector<Offer> offers = OfferVisibility::filterForViewer(cache.apply(snapshot), offerWatchManager());
        benchmark::DoNotOptimize(offers);
    }
}
BENCHMARK(BM_OfferWatchFirstSnapshotDecodedHere)->Unit(benchmark::kMillisecond);

// The first snapshot's share of the UI thread in the watch: counting the documents to decode;
// the worker then keeps and decodes them all; then the viewer's list.
void BM_OfferWatchFirstSnapshotOnTheUiThread(benchmark::State &state)
{
    const CloudQuerySnapshot snapshot = offerWatchSnapshot();
    FirestoreOfferRepositoryDocumentCache decodedElsewhere;
    const std::vector<Offer> decoded = decodedElsewhere.applyQuietly(snapshot).offers;
    for (auto _ : state) {
        FirestoreOfferRepositoryDocumentCache cache;
        int changed = cache.changedCount(snapshot);
        benchmark::DoNotOptimize(changed);
        std::vector<Offer> offers = OfferVisibility::filterForViewer(decoded, offerWatchManager());
        benchmark::DoNotOptimize(offers);
    }
}
BENCHMARK(BM_OfferWatchFirstSnapshotOnTheUiThread)->Unit(benchmark::kMillisecond);

// A later snapshot in which one document changed.
void BM_OfferWatchOneChangedDocument(benchmark::State &state)
{
    CloudQuerySnapshot snapshot = offerWatchSnapshot();
    FirestoreOfferRepositoryDocumentCache cache;
    cache.apply(snapshot);
    qint64 version = 1;
    for (auto _ : state) {
        snapshot.documents[5000].updateTime = CloudTimestamp(++version);
        std::vector<Offer> offers = OfferVisibility::filterForViewer(cache.apply(snapshot), offerWatchManager());
        benchmark::DoNotOptimize(offers);
    }
}
BENCHMARK(BM_OfferWatchOneChangedDocument)->Unit(benchmark::kMillisecond);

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
