/*
 * Tests the mapping between an offer and its cloud document, and the cache that spares decoding
 * the same document again. The mapping follows the JSON form except that the main date is written
 * as a timestamp; on reading, a timestamp or a text is accepted for it. The cache is fed whole
 * snapshots one after another and returns the readable offers in snapshot order, so what it
 * decodes depends on the snapshots it saw before.
 */
#include "features/offers/models/offer_json.h"
#include "features/offers/repositories/firestore_offer_repository_document_cache.h"
#include "features/offers/repositories/firestore_offer_repository_mapping.h"
#include "platform/errors/format_error.h"
#include "support/debug_log_capture.h"
#include "support/offer_record_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Builds a stored document without a database. The cache test raises updateMicros from 1 to 2
// together with the changed data, as a later write would.
CloudDocumentSnapshot offerMappingDocument(const QString &id, CloudMap data, qint64 updateMicros = 1)
{
    CloudDocumentSnapshot document;
    document.id = id;
    document.path = QStringLiteral("companies/c1/modular_tank/root/offers/") + id;
    document.exists = true;
    document.data = std::move(data);
    document.updateTime = CloudTimestamp(updateMicros);
    return document;
}

// Gives "read" when the mapping succeeds, so a case that should have failed shows that word in the
// mismatch. An exception other than FormatError is not caught here and fails the test.
QString offerMappingFailure(const CloudDocumentSnapshot &document)
{
    try {
        FirestoreOfferRepositoryMapping::mapOfferDocument(document);
    } catch (const FormatError &error) {
        return error.message();
    }
    return QStringLiteral("read");
}

QStringList offerMappingIds(const std::vector<Offer> &offers)
{
    QStringList ids;
    for (const Offer &offer : offers)
        ids.append(offer.id());
    return ids;
}

} // namespace

TEST(FirestoreOfferRepositoryMappingTest, TheCloudFormHoldsTheDateAsATimestampInItsPlace)
{
    Offer::Fields fields = sampleOffer().fields();
    fields.lastEditedAt = QDateTime::fromMSecsSinceEpoch(1716000000123);
    const Offer offer(fields);
    const CloudMap map = FirestoreOfferRepositoryMapping::encodeOffer(offer);
    const nlohmann::ordered_json json = OfferJson::toJson(offer);
    QStringList keys;
    // ordered_json walks its keys in insertion order, so the comparison below also checks that the
    // date keeps its position among the other keys.
    for (auto it = json.begin(); it != json.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    EXPECT_EQ(map.keys(), keys);
    EXPECT_EQ(map.value("date").toTimestamp().microsecondsSinceEpoch(), 1715938867250000);
    // The other dates stay texts, as in the key map.
    EXPECT_TRUE(map.value("lastEditedAt").isText());
    EXPECT_TRUE(map.value("aFull").isInteger());
    EXPECT_TRUE(map.value("priceExclVat").isDouble());
    EXPECT_EQ(FirestoreOfferRepositoryMapping::mapOfferDocument(offerMappingDocument(offer.id(), map)), offer);
}

TEST(FirestoreOfferRepositoryMappingTest, ADocumentReadsWithItsIdAndADateOfEitherKind)
{
    // In this POSIX form, XXX-3 means three hours ahead of UTC. The decoded text is local time
    // without an offset, so 09:41:07 UTC becomes 12:41:07; without a fixed zone the expected text
    // would depend on the machine.
    const ScopedLocalTimeZone zone("XXX-3");
    CloudMap map = FirestoreOfferRepositoryMapping::encodeOffer(sampleOffer());
    map.insert("id", "someone-else");
    map.insert("date", CloudTimestamp(1715938867250123));
    const Offer read = FirestoreOfferRepositoryMapping::mapOfferDocument(offerMappingDocument("A1", map));
    EXPECT_EQ(read.id(), "A1");
    EXPECT_EQ(read.offerNumber(), "18F2A3C4B10"); // the stored number is not the id
    // The stored value ends in 250123 microseconds, and QDateTime counts in milliseconds, so 123
    // is lost here. decodeDate below keeps all six digits in its text.
    EXPECT_EQ(read.date().toMSecsSinceEpoch(), 1715938867250);

    const CloudValue timestamp(CloudTimestamp(1715938867250123));
    EXPECT_EQ(FirestoreOfferRepositoryMapping::decodeDate(&timestamp), "2024-05-17T12:41:07.250123");
    const CloudValue text(QStringLiteral("2024-05-17T12:41:07.250"));
    EXPECT_EQ(FirestoreOfferRepositoryMapping::decodeDate(&text), "2024-05-17T12:41:07.250");

    // A timestamp where a text date belongs reads as absent.
    map.insert("lastEditedAt", CloudTimestamp(1715938867250000));
    EXPECT_FALSE(FirestoreOfferRepositoryMapping::mapOfferDocument(offerMappingDocument("A1", map)).lastEditedAt());

    struct Case {
        const char *name;
        std::optional<CloudValue> date; // none: the key is absent
        const char *message;
    };
    const Case cases[] = {
        {"absent", std::nullopt, "Unsupported offer date value: null"},
        {"null", CloudValue(), "Unsupported offer date value: null"},
        {"a number", CloudValue(qint64(1715938867250)), "Unsupported offer date value: 1715938867250"},
        {"a flag", CloudValue(true), "Unsupported offer date value: true"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CloudMap data = map;
        // The date is taken out first, so the "absent" case leaves no key at all while the "null"
        // case puts one back that holds null. Both must give the same message.
        data.remove("date");
        if (c.date)
            data.insert("date", *c.date);
        EXPECT_EQ(offerMappingFailure(offerMappingDocument("A1", data)), QLatin1String(c.message));
    }
}

TEST(FirestoreOfferRepositoryMappingTest, TheDocumentCacheDecodesOnlyNewAndChangedDocumentsAndNamesAnUnreadableOneOnce)
{
    const CloudMap good = FirestoreOfferRepositoryMapping::encodeOffer(sampleOffer());
    CloudMap noDate = good;
    noDate.remove("date");
    FirestoreOfferRepositoryDocumentCache cache;
    DebugLogCapture log;

    CloudQuerySnapshot snapshot;
    snapshot.documents = {offerMappingDocument("a", good), offerMappingDocument("bad", noDate), offerMappingDocument("c", good)};
    EXPECT_EQ(offerMappingIds(cache.apply(snapshot)), (QStringList{"a", "c"}));
    // The unreadable document counts as decoded too: a, bad and c make 3.
    EXPECT_EQ(cache.decodedCount(), 3);
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].contains("bad"));

    struct Step {
        const char *name;
        std::vector<CloudDocumentSnapshot> documents;
        QStringList ids;
        int decoded; // in all, since the first snapshot
    };
    CloudMap renamed = good;
    renamed.insert("customerTitle", "Yeni Müşteri");
    // The steps share one cache, so their order matters. The changed c brings the count from 3 to
    // 4, and dropping a while swapping the others adds nothing. When a returns it is decoded
    // again, giving 5, because its entry went with the snapshot that lacked it.
    const Step steps[] = {
        {"the same snapshot again", snapshot.documents, {"a", "c"}, 3},
        {"one changed document", {offerMappingDocument("a", good), offerMappingDocument("bad", noDate), offerMappingDocument("c", renamed, 2)},
         {"a", "c"}, 4},
        {"one removed, order changed", {offerMappingDocument("c", renamed, 2), offerMappingDocument("bad", noDate)}, {"c"}, 4},
        {"a removed one comes back", {offerMappingDocument("a", good), offerMappingDocument("c", renamed, 2)}, {"a", "c"}, 5},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        CloudQuerySnapshot next;
        next.documents = step.documents;
        const std::vector<Offer> offers = cache.apply(next);
        EXPECT_EQ(offerMappingIds(offers), step.ids);
        EXPECT_EQ(cache.decodedCount(), step.decoded);
    }
    EXPECT_EQ(log.lines().size(), 1); // the unreadable document was decoded once
}
