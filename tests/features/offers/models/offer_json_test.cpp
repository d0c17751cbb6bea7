/*
 * Checks the local JSON form of an offer in both directions. The writer has a fixed set of keys
 * and a set of optional ones, each with its own rule for being written; the reader fills in
 * defaults for optional keys and fails the whole map when a required key is missing or a value has
 * the wrong kind. Offers without module counts use an older form that stores a size instead, and
 * the aFull key decides which form is read. The tests change either the fields before writing or
 * the map before reading, always from the same sample offer. Dates are tested last, in a fixed
 * time zone.
 */
#include "features/offers/models/offer_json.h"
#include "platform/errors/format_error.h"
#include "support/offer_record_samples.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// The keys of an offer in the module form, in writing order. The older form leaves out the six
// module counts, so this list does not apply to it.
const QStringList kOfferJsonAlwaysWritten = {
    "id",          "offerNumber", "customerTitle", "city",     "contactName",        "contactPhone",       "currency",
    "isVatFree",   "priceExclVat", "priceInclVat", "date",     "aFull",              "aHalf",              "bFull",
    "bHalf",       "hFull",       "hHalf",         "isStainless", "isOfficial",       "volume",             "material",
    "quantity",    "isShippingExcluded", "isAssemblyExcluded", "paymentType"};

// Gives the keys in the order they were inserted, which ordered_json preserves. The plain
// nlohmann::json sorts its keys by name and would make the order checks meaningless.
QStringList offerJsonKeys(const nlohmann::ordered_json &json)
{
    QStringList keys;
    for (auto it = json.begin(); it != json.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

// The change works on a copy of the sample's fields, so no case sees what another has set.
Offer offerJsonChanged(const std::function<void(Offer::Fields &)> &change)
{
    Offer::Fields fields = sampleOffer().fields();
    change(fields);
    return Offer(std::move(fields));
}

nlohmann::ordered_json offerJsonSampleMap()
{
    return OfferJson::toJson(sampleOffer());
}

// The reader's answer: the record, or the message of its failure.
struct OfferJsonRead {
    std::optional<Offer> offer;
    // Empty when the offer was read. Otherwise it holds the message, which the tests search for
    // the name of the offending key.
    QString failure;
};

// Catches FormatError only. An exception of another type, such as one from the JSON library
// itself, passes through and fails the test, so the reader has to report bad input as FormatError.
OfferJsonRead offerJsonRead(const nlohmann::ordered_json &json)
{
    try {
        return {OfferJson::fromJson(json), {}};
    } catch (const FormatError &error) {
        return {std::nullopt, error.message()};
    }
}

} // namespace

TEST(OfferJsonTest, ARecordWithEveryOptionalFieldAtItsDefaultWritesOnlyTheAlwaysWrittenKeysAndReadsBackEqual)
{
    const nlohmann::ordered_json json = offerJsonSampleMap();
    EXPECT_EQ(offerJsonKeys(json), kOfferJsonAlwaysWritten);
    // The kind of number matters beyond the value: the counts and quantity must be integers,
    // because the reader refuses 4.0 for aFull and 2.0 for quantity.
    EXPECT_TRUE(json["priceExclVat"].is_number_float());
    EXPECT_TRUE(json["volume"].is_number_float());
    EXPECT_TRUE(json["aFull"].is_number_integer());
    EXPECT_TRUE(json["quantity"].is_number_integer());
    EXPECT_EQ(json["paymentType"], "SİPARİŞTE PEŞİN OLARAK");
    // 100000.0 stays a real in the text, as other readers of the local form expect.
    EXPECT_NE(json.dump().find("\"priceExclVat\":100000.0"), std::string::npos);
    EXPECT_EQ(OfferJson::fromJson(json), sampleOffer());
    // Reads once more from the dumped text, where a number's kind survives only if the text shows
    // it.
    EXPECT_EQ(OfferJson::fromJson(nlohmann::ordered_json::parse(json.dump())), sampleOffer());
}

TEST(OfferJsonTest, EveryOptionalKeyIsWrittenInItsPlaceOnlyWhenItsRuleHolds)
{
    const Offer full = offerJsonChanged([](Offer::Fields &f) {
        f.thicknessSnapshot = ResolvedThicknessSnapshot(1.5, 2.0, {3.0, 2.5}, 1.2, 4.0);
        f.createdByUserId = QStringLiteral("uid-1");
        f.specialNotes = QStringLiteral("Nakliye hariç");
        // Negative on purpose: this key is written for any value other than zero, while a negative
        // discount percent is left out.
        f.paymentTypeAdjustmentPercent = -5;
        f.exchangeRate = 32.45;
        f.discountPercent = 3;
        // This zero and the margin below it are set explicitly, and both keys are missing from the
        // expected list: a zero amount is not written even when the rest of the offer is full.
        f.discountAmountInclVat = 0;
        f.additionalMarginPercent = 0;
        f.additionalAmountInclVat = 250;
        f.isRevision = true;
        f.revisionNumber = 2;
        f.rootOfferId = QStringLiteral("A1");
        f.parentOfferId = QStringLiteral("A1-R1");
        f.linkedOrderId = QStringLiteral("o1");
        f.revisionOperationalCostInclVat = 1200;
        f.revisionOperationalCostBearer = QStringLiteral("customer");
        f.visibleToUserIds = {QStringLiteral("u2"), QStringLiteral("u3")};
        f.lastEditedAt = QDateTime::fromMSecsSinceEpoch(1716000000000, Qt::LocalTime);
        f.lastEditedByUserId = QStringLiteral("uid-2");
        f.lastEditReason = QStringLiteral("customer asked");
        // One second later than lastEditedAt, so mixing up the two times would show in the
        // comparison.
        f.archiveEmailSentAt = QDateTime::fromMSecsSinceEpoch(1716000001000, Qt::LocalTime);
    });
    const nlohmann::ordered_json json = OfferJson::toJson(full);
    // Optional keys have their place between the fixed ones, for example thicknessSnapshot after
    // material, and are not simply appended at the end.
    const QStringList expected = {
        "id", "offerNumber", "customerTitle", "city", "contactName", "contactPhone", "currency", "isVatFree", "priceExclVat",
        "priceInclVat", "date", "aFull", "aHalf", "bFull", "bHalf", "hFull", "hHalf", "isStainless", "isOfficial", "volume",
        "material", "thicknessSnapshot", "createdByUserId", "quantity", "isShippingExcluded", "isAssemblyExcluded", "specialNotes",
        "paymentType", "paymentTypeAdjustmentPercent", "exchangeRate", "discountPercent", "additionalAmountInclVat", "isRevision",
        "revisionNumber", "rootOfferId", "parentOfferId", "linkedOrderId", "revisionOperationalCostInclVat",
        "revisionOperationalCostBearer", "visibleToUserIds", "lastEditedAt", "lastEditedByUserId", "lastEditReason",
        "archiveEmailSentAt"};
    EXPECT_EQ(offerJsonKeys(json), expected);
    EXPECT_EQ(OfferJson::fromJson(json), full);

    // Each rule at its edge: the key is written or not, and the value reads back as the table says.
    struct Case {
        const char *name;
        std::function<void(Offer::Fields &)> change;
        const char *key;
        // Whether the key must appear in the written map.
        bool written;
        // Checked on the offer read back, which need not equal the one written. A discount of -1
        // percent is not stored and so comes back as 0.
        std::function<bool(const Offer &)> readsBack;
    };
    // The rules differ from key to key. An empty creator id is written and reads back as present,
    // while an empty edit reason is left out and reads back as none. Revision number 1 is left out
    // even for a revision, because 1 is also what the reader assumes when the key is missing.
    const Case cases[] = {
        {"negative payment adjustment", [](Offer::Fields &f) { f.paymentTypeAdjustmentPercent = -5; }, "paymentTypeAdjustmentPercent", true,
         [](const Offer &o) { return o.paymentTypeAdjustmentPercent() == -5; }},
        {"zero payment adjustment", [](Offer::Fields &f) { f.paymentTypeAdjustmentPercent = 0; }, "paymentTypeAdjustmentPercent", false,
         [](const Offer &o) { return o.paymentTypeAdjustmentPercent() == 0; }},
        {"negative discount percent", [](Offer::Fields &f) { f.discountPercent = -1; }, "discountPercent", false,
         [](const Offer &o) { return o.discountPercent() == 0; }},
        {"negative added amount", [](Offer::Fields &f) { f.additionalAmountInclVat = -3; }, "additionalAmountInclVat", false,
         [](const Offer &o) { return o.additionalAmountInclVat() == 0; }},
        {"revision number 1 of a revision", [](Offer::Fields &f) { f.isRevision = true; }, "revisionNumber", false,
         [](const Offer &o) { return o.isRevision() && o.revisionNumber() == 1; }},
        {"not a revision", [](Offer::Fields &f) { f.isRevision = false; }, "isRevision", false,
         [](const Offer &o) { return !o.isRevision(); }},
        {"empty notes", [](Offer::Fields &f) { f.specialNotes.clear(); }, "specialNotes", false,
         [](const Offer &o) { return o.specialNotes().isEmpty(); }},
        {"empty grant list", [](Offer::Fields &f) { f.visibleToUserIds.clear(); }, "visibleToUserIds", false,
         [](const Offer &o) { return o.visibleToUserIds().isEmpty(); }},
        {"empty edit reason", [](Offer::Fields &f) { f.lastEditReason = QString(); }, "lastEditReason", false,
         [](const Offer &o) { return !o.lastEditReason(); }},
        {"empty creator id is still present", [](Offer::Fields &f) { f.createdByUserId = QString(); }, "createdByUserId", true,
         [](const Offer &o) { return o.createdByUserId() == QString(); }},
        {"zero operational cost", [](Offer::Fields &f) { f.revisionOperationalCostInclVat = 0; }, "revisionOperationalCostInclVat", false,
         [](const Offer &o) { return o.revisionOperationalCostInclVat() == 0; }},
        {"exchange rate of a TL offer", [](Offer::Fields &f) { f.exchangeRate.reset(); }, "exchangeRate", false,
         [](const Offer &o) { return !o.exchangeRate(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::ordered_json written = OfferJson::toJson(offerJsonChanged(c.change));
        EXPECT_EQ(written.contains(c.key), c.written);
        // Reads the map that was just written, so leaving a key out is accepted only if the
        // reader's default matches the expected value.
        EXPECT_TRUE(c.readsBack(OfferJson::fromJson(written)));
    }
}

TEST(OfferJsonTest, TheReaderGivesDefaultsAndReadsTheOldFormWithoutModuleCounts)
{
    struct Case {
        const char *name;
        std::function<void(nlohmann::ordered_json &)> change;
        // Left null for the case that must fail to read; the loop below tests for that.
        std::function<bool(const Offer &)> holds;
    };
    const Case cases[] = {
        {"no offerNumber: the id", [](nlohmann::ordered_json &m) { m.erase("offerNumber"); },
         [](const Offer &o) { return o.offerNumber() == o.id(); }},
        {"no halves, flags, quantity, payment", [](nlohmann::ordered_json &m) {
             for (const char *key : {"aHalf", "bHalf", "hHalf", "isStainless", "isOfficial", "quantity", "paymentType",
                                     "isShippingExcluded", "isAssemblyExcluded"})
                 m.erase(key);
         },
         [](const Offer &o) {
             // Taking out the halves does not switch to the old form, because aFull is still
             // there. The missing counts read as 0 and the missing quantity as 1.
             return o.aHalf() == 0 && !o.isStainless() && o.quantity() == 1 && o.paymentType() == Offer::defaultPaymentType
                 && o.hasModuleConfiguration();
         }},
        {"a null optional key is absent", [](nlohmann::ordered_json &m) { m["createdByUserId"] = nullptr; m["quantity"] = nullptr; },
         [](const Offer &o) { return !o.createdByUserId() && o.quantity() == 1; }},
        {"integers accepted for reals", [](nlohmann::ordered_json &m) { m["priceExclVat"] = 5; m["exchangeRate"] = 32; },
         [](const Offer &o) { return o.priceExclVat() == 5.0 && o.exchangeRate() == 32.0; }},
        {"old form: no aFull, stainless ignored, size kept", [](nlohmann::ordered_json &m) {
             // The missing aFull key is what selects the old form. The other counts are removed as
             // well, so the map looks like one written without modules.
             for (const char *key : {"aFull", "aHalf", "bFull", "bHalf", "hFull", "hHalf"})
                 m.erase(key);
             // Both flags are stored as true and must still read as false, since the old form does
             // not take them from the map.
             m["isStainless"] = true;
             m["isOfficial"] = true;
             // An integer on purpose: a size is a real number, and 4 has to read as 4.0.
             m["length"] = 4;
             m["width"] = 3.5;
         },
         [](const Offer &o) {
             // The height was never stored, so it stays empty and does not become 0.
             return !o.hasModuleConfiguration() && !o.isStainless() && !o.isOfficial() && o.aFull() == 0 && o.length() == 4.0
                 && o.width() == 3.5 && !o.height();
         }},
        {"a null aFull still chooses the module form", [](nlohmann::ordered_json &m) { m["aFull"] = nullptr; }, nullptr},
        {"grant list keeps its texts in order", [](nlohmann::ordered_json &m) { m["visibleToUserIds"] = {"u1", 7, "u2"}; },
         [](const Offer &o) { return o.visibleToUserIds() == QStringList({"u1", "u2"}); }},
        {"grant list that is a single text", [](nlohmann::ordered_json &m) { m["visibleToUserIds"] = "u1"; },
         [](const Offer &o) { return o.visibleToUserIds().isEmpty(); }},
        {"edit time: empty text", [](nlohmann::ordered_json &m) { m["lastEditedAt"] = ""; },
         [](const Offer &o) { return !o.lastEditedAt(); }},
        {"edit time: not a date", [](nlohmann::ordered_json &m) { m["lastEditedAt"] = "yesterday"; m["archiveEmailSentAt"] = "2024-13-01T00:00:00"; },
         [](const Offer &o) { return !o.lastEditedAt() && !o.archiveEmailSentAt(); }},
        {"edit time: a number", [](nlohmann::ordered_json &m) { m["lastEditedAt"] = 1716000000; },
         [](const Offer &o) { return !o.lastEditedAt(); }},
        {"thickness snapshot that does not read", [](nlohmann::ordered_json &m) { m["thicknessSnapshot"] = {{"roofMm", "x"}}; },
         [](const Offer &o) { return !o.thicknessSnapshot(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::ordered_json map = offerJsonSampleMap();
        c.change(map);
        const OfferJsonRead read = offerJsonRead(map);
        // Here aFull is present but null. The key alone selects the module form, where a null
        // count is an error, although null under an optional key counts as absent. The message has
        // to name aFull.
        if (!c.holds) {
            EXPECT_FALSE(read.offer);
            EXPECT_TRUE(read.failure.contains("aFull")) << read.failure.toStdString();
            // There is no offer to examine after an expected failure, so the check below must be
            // skipped.
            continue;
        }
        // Has to be an ASSERT, because the next line dereferences the optional. A failure here
        // also ends the remaining cases.
        ASSERT_TRUE(read.offer) << read.failure.toStdString();
        EXPECT_TRUE(c.holds(*read.offer));
    }
}

TEST(OfferJsonTest, AMissingRequiredKeyOrAValueOfTheWrongKindFailsTheWholeMap)
{
    struct Case {
        const char *key;
        nlohmann::ordered_json value; // null: the key is removed
    };
    // Optional keys such as quantity or specialNotes may be missing, but a wrong kind still fails
    // the map. Nothing is converted between text, flags and numbers, and a real is refused for a
    // count even when it is whole, as with 4.0 for aFull. The other direction is allowed: an
    // integer is accepted where a real is expected.
    const Case cases[] = {
        {"id", nullptr},           {"id", 7},                 {"customerTitle", nullptr}, {"city", true},
        {"contactName", nullptr},  {"contactPhone", 5321},    {"currency", nullptr},      {"isVatFree", nullptr},
        {"isVatFree", "false"},    {"priceExclVat", "100"},   {"priceInclVat", nullptr},  {"date", nullptr},
        {"date", "17.05.2024"},    {"date", 1715938867250},   {"aFull", 4.0},             {"aFull", "4"},
        {"bFull", nullptr},        {"hHalf", 0.5},            {"isStainless", 1},         {"volume", nullptr},
        {"material", nullptr},     {"quantity", 2.0},         {"revisionNumber", "2"},    {"isRevision", "true"},
        {"specialNotes", 3},       {"paymentType", false},    {"exchangeRate", "32.4"},   {"discountPercent", "3"},
        {"createdByUserId", 42},   {"linkedOrderId", true},   {"lastEditReason", 1},      {"offerNumber", 18},
    };
    for (const Case &c : cases) {
        // The key alone would not tell the cases apart, since id, isVatFree, date and aFull occur
        // more than once. A null in the trace means the key was removed.
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        nlohmann::ordered_json map = offerJsonSampleMap();
        // Null stands for removal and is not stored as a value, so these cases test missing keys.
        if (c.value.is_null())
            map.erase(c.key);
        else
            map[c.key] = c.value;
        const OfferJsonRead read = offerJsonRead(map);
        EXPECT_FALSE(read.offer);
        // The message must name the key, which also proves that the map failed for the intended
        // reason and not for something else.
        EXPECT_TRUE(read.failure.contains(QLatin1String(c.key))) << read.failure.toStdString();
    }
    // The array contains a readable map, but the top level has to be an object itself.
    EXPECT_FALSE(offerJsonRead(nlohmann::ordered_json::array({offerJsonSampleMap()})).offer);
}

TEST(OfferJsonTest, ARecordWithoutModuleCountsIsWrittenInTheOldFormAndReadsBackWithItsSize)
{
    const Offer legacy = offerJsonChanged([](Offer::Fields &f) {
        f.hasModuleConfiguration = false;
        // The old form has no place for counts and reads them back as 0, so other values here
        // would break the equality below.
        f.aFull = f.bFull = f.hFull = 0;
        f.length = 4.2;
        f.width = 3.0;
        // An empty height writes no key at all, which is why "height" is in the list of absent
        // keys.
        f.height = std::nullopt;
    });
    const nlohmann::ordered_json json = OfferJson::toJson(legacy);
    for (const char *key : {"aFull", "aHalf", "bFull", "bHalf", "hFull", "hHalf", "height"})
        EXPECT_FALSE(json.contains(key)) << key;
    EXPECT_EQ(json["length"], 4.2);
    // 3.0 must stay a real in the JSON and not shrink to the integer 3.
    EXPECT_TRUE(json["width"].is_number_float());
    EXPECT_EQ(OfferJson::fromJson(json), legacy);
    // Module records never write a size.
    const Offer modules = offerJsonChanged([](Offer::Fields &f) { f.length = 9.0; });
    // The length of 9.0 is set on an offer that still has module counts, and these decide the
    // form.
    EXPECT_FALSE(OfferJson::toJson(modules).contains("length"));
}

TEST(OfferJsonTest, DatesAreLocalWallTimeWithMillisecondsAndMicrosecondsOnlyWhenNotZero)
{
    // In a POSIX zone text the sign counts westwards, so "XXX-3" is three hours ahead of UTC. The
    // expected texts are fixed and need this zone, so the object has to live until the end of the
    // test.
    const ScopedLocalTimeZone zone("XXX-3");
    struct Case {
        qint64 micros;
        const char *text;
    };
    // With the zone above, 07:41:07.250 UTC becomes 10:41:07.250. Three decimals are written even
    // when they are zero, and six only when there are microseconds, as in .250123. The last case
    // is 21:00 UTC on 31 December 2023, which checks that the local date moves into the new year
    // and that midnight is written in full.
    const Case cases[] = {
        {1715931667250000, "2024-05-17T10:41:07.250"},
        {1715931667000000, "2024-05-17T10:41:07.000"},
        {1715931667250123, "2024-05-17T10:41:07.250123"},
        {1704056400000000, "2024-01-01T00:00:00.000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(OfferJson::formatLocalDateTime(c.micros), QLatin1String(c.text));
        const std::optional<QDateTime> read = OfferJson::parseDateTime(QLatin1String(c.text));
        ASSERT_TRUE(read);
        // QDateTime holds milliseconds, so the microseconds are cut before comparing: the text
        // ending in .250123 reads back as .250.
        EXPECT_EQ(read->toMSecsSinceEpoch(), c.micros / 1000);
    }
    // A zone names the instant itself.
    EXPECT_EQ(OfferJson::parseDateTime(QStringLiteral("2024-05-17T07:41:07.250Z"))->toMSecsSinceEpoch(), 1715931667250);
    // 10:41:07 at +03:00 is 07:41:07 UTC. The offset in the text decides the instant, not the
    // local zone.
    EXPECT_EQ(OfferJson::parseDateTime(QStringLiteral("2024-05-17T10:41:07+03:00"))->toMSecsSinceEpoch(), 1715931667000);
    // This parser needs a time as well: "2024-05-17" is refused, although the discount request
    // reader takes a bare date as midnight.
    for (const char *bad : {"", "2024-05-17", "17.05.2024 10:41", "2024-05-17T25:00:00", "now"})
        EXPECT_FALSE(OfferJson::parseDateTime(QLatin1String(bad))) << bad;

    const nlohmann::ordered_json json = OfferJson::toJson(sampleOffer());
    // The whole record uses the same format for its date: milliseconds kept and no zone suffix.
    EXPECT_EQ(json["date"], "2024-05-17T12:41:07.250");
}
