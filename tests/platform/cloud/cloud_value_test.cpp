/*
 * Checks the cloud value types for exact results: how timestamps, values, maps and paths parse,
 * compare, convert and survive the stored byte form. The codec tests either send a map through
 * encode and decode or build bytes by hand to reach the decoder directly. Equality is looser than
 * identity here, since an integer equals a double of the same number and maps compare without
 * regard to key order, so types and key lists are asserted separately. Refused input shows as an
 * empty result or as a CloudException whose code is checked.
 */
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_map.h"
#include "platform/cloud/cloud_path.h"
#include "platform/cloud/embedded/cloud_value_codec.h"
#include "platform/cloud/embedded/stored_key_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quorvalin;

namespace {

// Turns the outcome of a parse into a string a table can compare: the error code when the path is
// refused, an empty string when it is accepted.
QString codeOfPath(const QString &path)
{
    try {
        CloudPath::parse(path);
    } catch (const CloudException &error) {
        return error.code();
    }
    return {};
}

} // namespace

TEST(CloudTimestampTest, WritesAndReadsMicroseconds)
{
    const auto stamp = CloudTimestamp::fromIso8601(QStringLiteral("2026-03-04T05:06:07.123456Z"));
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->toIso8601(), QStringLiteral("2026-03-04T05:06:07.123456Z"));
    EXPECT_EQ(stamp->microsecondsSinceEpoch() % 1000000, 123456);
    EXPECT_EQ(stamp->toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 123), Qt::UTC));
}

TEST(CloudTimestampTest, ReadsTheUsualForms)
{
    struct Case {
        const char *text;
        const char *expected; // empty: refused
    };
    // A missing zone is read as UTC, and an offset is subtracted to reach it: 08:06:07.5 at +03:00
    // becomes 05:06:07.5. Digits past the sixth are cut, not rounded, so .123456789 gives .123456
    // and not .123457. A date alone, a dot without digits and trailing text are refused, as is 29
    // February outside a leap year.
    const Case cases[] = {
        {"2026-03-04T05:06:07Z", "2026-03-04T05:06:07.000000Z"},
        {"2026-03-04T05:06:07", "2026-03-04T05:06:07.000000Z"},
        {"2026-03-04T08:06:07.5+03:00", "2026-03-04T05:06:07.500000Z"},
        {"2026-03-04T00:30:00-01:00", "2026-03-04T01:30:00.000000Z"},
        {"2026-03-04T05:06:07.123456789Z", "2026-03-04T05:06:07.123456Z"},
        {"1969-12-31T23:59:59.999999Z", "1969-12-31T23:59:59.999999Z"},
        {"2024-02-29T00:00:00Z", "2024-02-29T00:00:00.000000Z"},
        {"2026-02-29T00:00:00Z", ""},
        {"2026-13-01T00:00:00Z", ""},
        {"2026-03-04", ""},
        {"2026-03-04T05:06:07.Z", ""},
        {"2026-03-04T05:06:07Zjunk", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        const auto stamp = CloudTimestamp::fromIso8601(QString::fromUtf8(c.text));
        if (*c.expected == '\0')
            EXPECT_FALSE(stamp) << c.text;
        else
            EXPECT_EQ(stamp ? stamp->toIso8601() : QString(), QString::fromUtf8(c.expected)) << c.text;
    }
    // One microsecond before the epoch must round down to second -1 with 999999 left over;
    // division that truncates toward zero would give second 0 and a negative fraction.
    EXPECT_EQ(CloudTimestamp(-1).toIso8601(), QStringLiteral("1969-12-31T23:59:59.999999Z"));
}

// The list also fixes the order of the types: null, booleans, numbers, timestamps, text, bytes,
// arrays, maps. Integers and doubles are ranked together, so -5 comes before -4.5 and the largest
// qint64 before infinity, with NaN ahead of them all. Arrays compare by element before length,
// which puts {1, 2} before {2}.
TEST(CloudValueTest, OrdersAcrossTypes)
{
    // Each value sorts strictly before the next.
    const std::vector<CloudValue> ascending = {
        CloudValue(),
        false,
        true,
        std::nan(""),
        -std::numeric_limits<double>::infinity(),
        qint64(-5),
        -4.5,
        1,
        1.5,
        qint64(std::numeric_limits<qint64>::max()),
        std::numeric_limits<double>::infinity(),
        CloudTimestamp(-10),
        CloudTimestamp(10),
        "",
        "a",
        "b",
        QByteArray("\x00", 1),
        QByteArray("\x01"),
        CloudArray{},
        CloudArray{1},
        CloudArray{1, 2},
        CloudArray{2},
        CloudMap{},
        CloudMap{{"a", 1}},
        CloudMap{{"a", 2}},
        CloudMap{{"b", 1}},
    };
    for (size_t i = 0; i < ascending.size(); ++i) {
        // Each pair is compared in both directions and each value with itself. NaN against itself
        // has to give 0, although NaN == NaN is false for plain doubles.
        for (size_t j = 0; j < ascending.size(); ++j) {
            const int expected = i < j ? -1 : (i > j ? 1 : 0);
            EXPECT_EQ(CloudValue::compare(ascending[i], ascending[j]), expected) << i << " vs " << j;
        }
    }
}

TEST(CloudValueTest, IntegersAndDoublesCompareAsNumbersButStayApart)
{
    EXPECT_TRUE(CloudValue(1) == CloudValue(1.0));
    EXPECT_EQ(CloudValue(1).type(), CloudValueType::Integer);
    EXPECT_EQ(CloudValue(1.0).type(), CloudValueType::Double);
    EXPECT_EQ(CloudValue(qsizetype(3)).type(), CloudValueType::Integer);
    EXPECT_EQ(CloudValue(2u).type(), CloudValueType::Integer);
    EXPECT_EQ(CloudValue(1.5f).type(), CloudValueType::Double);
    EXPECT_EQ(CloudValue(true).type(), CloudValueType::Boolean);
    // A string literal is a pointer, which C++ would sooner convert to bool than to a class type,
    // so text needs a constructor of its own.
    EXPECT_EQ(CloudValue("text").type(), CloudValueType::Text);
    // 2^53 + 1 is not a double; the comparison must not round it.
    const qint64 big = (qint64(1) << 53) + 1;
    // Converting 9007199254740993 to a double gives 9007199254740992, so a comparison made in
    // doubles would answer 0 here.
    EXPECT_EQ(CloudValue::compare(CloudValue(big), CloudValue(double(qint64(1) << 53))), 1);
}

TEST(CloudValueCodecTest, KeepsTypesAndKeyOrder)
{
    // The keys are out of alphabetical order so that sorting would show. The byte array is given
    // its size because its first byte is zero, where a C string would end.
    const CloudMap original{
        {"zeta", 1},
        {"alpha", 1.0},
        {"text", "Müşteri ğ 😀"},
        {"null", CloudValue()},
        {"flag", true},
        {"when", CloudTimestamp(1767225600123456)},
        {"bytes", QByteArray("\x00\xff", 2)},
        {"list", CloudArray{1, 2.5, "x", CloudArray{}, CloudMap{{"k", false}}}},
        {"nested", CloudMap{{"b", qint64(std::numeric_limits<qint64>::min())}, {"a", -0.0}}},
        {"müşteri ğ", "non-ASCII key"},
    };
    const CloudMap decoded = CloudValueCodec::decode(CloudValueCodec::encode(original));
    EXPECT_EQ(decoded.keys(), original.keys());
    EXPECT_TRUE(decoded == original);
    EXPECT_EQ(decoded.value("zeta").type(), CloudValueType::Integer);
    EXPECT_EQ(decoded.value("alpha").type(), CloudValueType::Double);
    EXPECT_EQ(decoded.value("nested").toMap().keys(), (QStringList{"b", "a"}));
    EXPECT_EQ(decoded.value("when").toTimestamp().microsecondsSinceEpoch(), 1767225600123456);
}

TEST(CloudValueCodecTest, ExtractsOneFieldWithoutDecodingTheRest)
{
    const QByteArray encoded = CloudValueCodec::encode(
        CloudMap{{"a", CloudArray{1, 2}}, {"b", CloudMap{{"c", CloudMap{{"d", "deep"}}}}}, {"e", 3}});
    const auto path = [](std::initializer_list<const char *> parts) {
        std::vector<QByteArray> result;
        for (const char *part : parts)
            result.emplace_back(part);
        return result;
    };
    EXPECT_EQ(CloudValueCodec::extract(encoded.constData(), int(encoded.size()), path({"b", "c", "d"}))->toText(), "deep");
    EXPECT_EQ(CloudValueCodec::extract(encoded.constData(), int(encoded.size()), path({"e"}))->toInteger(), 3);
    // Stepping by key into an array yields nothing rather than an exception, just like an absent
    // key; the number under "e" below behaves the same way.
    EXPECT_FALSE(CloudValueCodec::extract(encoded.constData(), int(encoded.size()), path({"a", "x"})));
    EXPECT_FALSE(CloudValueCodec::extract(encoded.constData(), int(encoded.size()), path({"missing"})));
    // The stored form of a field is the stored form of its value.
    const auto located = CloudValueCodec::locate(encoded.constData(), int(encoded.size()), path({"b", "c", "d"}));
    ASSERT_TRUE(located);
    EXPECT_EQ(located->toByteArray(), CloudValueCodec::encodeValue(CloudValue("deep")));
    EXPECT_FALSE(CloudValueCodec::locate(encoded.constData(), int(encoded.size()), path({"e", "x"})));
}

TEST(CloudValueCodecTest, RefusesADamagedForm)
{
    const QByteArray encoded = CloudValueCodec::encode(CloudMap{{"text", "hello"}, {"n", 1}, {"list", CloudArray{1, CloudMap{{"k", 2}}}}});
    // Tries each proper prefix, from no bytes at all to one byte short, so a cut inside a length,
    // a key or a value must be noticed.
    for (int cut = 0; cut < encoded.size(); ++cut) {
        try {
            CloudValueCodec::decode(encoded.left(cut));
            ADD_FAILURE() << "a form cut at " << cut << " was read";
        } catch (const CloudException &error) {
            EXPECT_EQ(error.code(), "data-loss");
        }
    }
}

namespace {

QByteArray littleEndian32(quint32 value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
    return bytes;
}

// A stored document whose field "a" holds maps nested levels deep, each with the one key "a",
// with correct container lengths.
QByteArray nestedForm(int levels)
{
    // Level i is a map body: its length, then one entry "a" -> map (01 01 61 09) and level i-1;
    // level 0 is an empty map body of 5 bytes, and each level adds 8.
    QByteArray form;
    form.reserve(8 * levels + 5);
    // Goes from the outermost level inwards. A length counts the bytes after itself: 4 for the
    // entry header plus the inner body of 5 + 8 * (i - 1), so level 1 stores 9 and level 2 stores
    // 17. The loop needs no call stack, even for 45,000 levels.
    for (int i = levels; i >= 1; --i)
        form += littleEndian32(quint32(4 + 5 + 8 * (i - 1))) + QByteArray::fromHex("01" "0161" "09");
    return form + littleEndian32(1) + QByteArray::fromHex("00");
}

// The count includes the value itself: one level is an empty map, and twenty levels are that map
// wrapped nineteen times.
CloudValue nestedValue(int levels)
{
    CloudValue value = CloudMap{};
    for (int i = 1; i < levels; ++i)
        value = CloudMap{{"a", value}};
    return value;
}

} // namespace

// The deep forms carry correct lengths, so it takes a depth limit to refuse them, and 21 levels is
// the first depth past it. Without one, a recursive reader could exhaust the stack at 45,000.
TEST(CloudValueCodecTest, RefusesHostileFormsQuickly)
{
    QByteArray slow; // every level claims tens of thousands of entries
    while (slow.size() < 64 * 1024)
        slow += QByteArray::fromHex("00000000" "f9ff03" "00" "09" "00000000" "f0ff03" "00" "09");
    const struct {
        const char *name;
        QByteArray form;
    } cases[] = {
        {"nested 45,000 levels", nestedForm(45000)},
        {"nested 21 levels", nestedForm(21)},
        {"counts beyond the bytes", slow},
        {"a repeated key", QByteArray::fromHex("00000000" "02" "0161" "02" "0161" "01")},
        {"a repeated key with correct length", QByteArray::fromHex("09000000" "02" "0161" "02" "0161" "01")},
        {"a repeated key among many", CloudValueCodec::encode([] {
             // The map is encoded first and then one key is patched in the bytes. k17 and k13 are
             // equally long, so the container lengths stay right and the repeated key alone is
             // wrong.
             CloudMap map;
             for (int i = 0; i < 20; ++i)
                 map.insert(QStringLiteral("k%1").arg(i), i);
             return map;
         }()).replace("k17", "k13")},
        {"a repeated key in a mid-sized map", CloudValueCodec::encode([] {
             CloudMap map;
             for (int i = 0; i < 12; ++i)
                 map.insert(QStringLiteral("k%1").arg(i, 2, 10, QLatin1Char('0')), i);
             return map;
         }()).replace("k11", "k03")},
        {"bytes after the document", CloudValueCodec::encode(CloudMap{{"a", 1}}) + "x"},
        {"a container longer than its entries", QByteArray::fromHex("0c000000" "01" "0161" "0800000000" "00" "ff")},
    };
    for (const auto &c : cases) {
        try {
            CloudValueCodec::decode(c.form);
            ADD_FAILURE() << c.name << " was read";
        } catch (const CloudException &error) {
            EXPECT_EQ(error.code(), "data-loss") << c.name;
        }
    }
    // Field reads stop at the same limits.
    const QByteArray deep = nestedForm(45000);
    // Extracting the first "a" means decoding the 45,000 maps below the document, so it throws.
    // locate() is asked for 30 steps, past the twenty levels allowed, and answers with nothing
    // instead.
    std::vector<QByteArray> path(30, QByteArray("a"));
    EXPECT_THROW(CloudValueCodec::extract(deep.constData(), int(deep.size()), {QByteArray("a")}), CloudException);
    EXPECT_FALSE(CloudValueCodec::locate(deep.constData(), int(deep.size()), path));
}

TEST(CloudValueCodecTest, SharedKeyTextsReadAsTheFormSays)
{
    // One table across many documents, as a connection decodes them: keys that repeat, keys
    // beyond its length and count limits, and non-ASCII keys must all read as written.
    StoredKeyNames keyNames;
    const QString longKey(int(StoredKeyNames::kMaxKeyBytes) + 1, QLatin1Char('x'));
    for (int document = 0; document < 300; ++document) {
        CloudMap map{{"status", "draft"}, {QStringLiteral("müşteriAdı"), document}, {longKey, true}};
        // These numbers do not repeat across documents: document 1 adds user-20 to user-39, and
        // 300 documents make 6,000 different keys. The inner "status" repeats the outer key at
        // another depth.
        for (int i = 0; i < 20; ++i)
            map.insert(QStringLiteral("user-%1").arg(document * 20 + i), CloudMap{{"status", i}});
        const QByteArray form = CloudValueCodec::encode(map);
        const CloudMap decoded = CloudValueCodec::decode(form.constData(), int(form.size()), &keyNames);
        ASSERT_EQ(decoded.keys(), map.keys()) << "document " << document;
        ASSERT_TRUE(decoded == map) << "document " << document;
    }
    const QByteArray repeated = QByteArray::fromHex("09000000" "02" "0161" "02" "0161" "01");
    EXPECT_THROW(CloudValueCodec::decode(repeated.constData(), int(repeated.size()), &keyNames), CloudException);
}

TEST(CloudValueCodecTest, NestsTwentyLevelsAndNoMore)
{
    const CloudMap twenty{{"a", nestedValue(20)}};
    EXPECT_TRUE(CloudValueCodec::decode(CloudValueCodec::encode(twenty)) == twenty);
    EXPECT_TRUE(CloudValueCodec::decode(nestedForm(20)).contains("a"));
    try {
        CloudValueCodec::encode(CloudMap{{"a", nestedValue(21)}});
        ADD_FAILURE() << "21 levels were written";
    } catch (const CloudException &error) {
        // Writing too deep is reported as a bad argument, while reading a form that is too deep is
        // reported as data-loss.
        EXPECT_EQ(error.code(), "invalid-argument");
    }
    // An array takes up a level as well: one for itself and twenty for the maps inside it make 21.
    EXPECT_THROW(CloudValueCodec::encode(CloudMap{{"a", CloudArray{nestedValue(20)}}}), CloudException);
}

TEST(CloudValueTest, ConvertsToAndFromJsonAndVariant)
{
    const CloudMap map{{"b", 1}, {"a", 2.0}, {"t", CloudTimestamp(1000001)}, {"l", CloudArray{"x", CloudValue()}}};
    EXPECT_EQ(map.toJson().dump(), R"({"b":1,"a":2.0,"t":"1970-01-01T00:00:01.000001Z","l":["x",null]})");
    // ordered_json keeps keys as they were written; the default json type sorts them, which would
    // turn z, y, x around.
    const CloudMap back = CloudMap::fromJson(nlohmann::ordered_json::parse(R"({"z":1,"y":1.5,"x":{"w":true}})"));
    EXPECT_EQ(back.keys(), (QStringList{"z", "y", "x"}));
    EXPECT_EQ(back.value("z").type(), CloudValueType::Integer);
    EXPECT_EQ(back.value("y").type(), CloudValueType::Double);
    EXPECT_TRUE(back.findPath("x.w")->toBool());

    const QVariantMap variant{{"i", 7}, {"d", 7.5}, {"when", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6), Qt::UTC)}};
    const CloudMap fromVariant = CloudMap::fromVariantMap(variant);
    EXPECT_EQ(fromVariant.value("i").type(), CloudValueType::Integer);
    EXPECT_EQ(fromVariant.value("d").type(), CloudValueType::Double);
    EXPECT_EQ(fromVariant.value("when").toTimestamp().toIso8601(), "2026-01-02T03:04:05.006000Z");
    EXPECT_EQ(fromVariant.toVariantMap(), variant);
}

TEST(CloudPathTest, ChecksEverySegment)
{
    struct Case {
        QString path;
        bool valid;
    };
    // The limit is 1500 bytes of UTF-8 per segment, not characters: 750 two-byte letters fit
    // exactly and 751 make 1502. An empty segment is refused wherever it stands, including one
    // made by a leading or trailing slash.
    const Case cases[] = {
        {"companies/c1/offers/X", true},
        {"companies", true},
        {"", false},
        {"companies//x", false},
        {"/companies", false},
        {"companies/", false},
        {"companies/./x", false},
        {"companies/../x", false},
        {"companies/" + QString(1500, 'a'), true},
        {"companies/" + QString(1501, 'a'), false},
        {"companies/" + QString(750, QChar(0x011f)), true},  // two bytes each
        {"companies/" + QString(751, QChar(0x011f)), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(codeOfPath(c.path), c.valid ? QString() : QStringLiteral("invalid-argument")) << c.path.left(40).toStdString();
    // A document path has an even number of segments and a collection path an odd number, so one
    // segment is no document and two are no collection.
    EXPECT_THROW(CloudPath::document(QStringLiteral("companies")), CloudException);
    EXPECT_THROW(CloudPath::collection(QStringLiteral("companies/c1")), CloudException);
    EXPECT_EQ(CloudPath::document(QStringLiteral("a/b/c/d")).parentText(), QStringLiteral("a/b/c"));
}
