/*
 * Checks the ordered map of cloud values by comparison, by a long run of changes and by changes at
 * paths inside nested maps. The helpers build maps of a chosen key order and altered copies of
 * them, small and large, because a large map also keeps key positions for its lookups. The tests
 * hold it to two rules at once: keys keep their insertion places, and equality ignores those
 * places. Changing a copy must leave its source as it was.
 */
#include "platform/cloud/cloud_map.h"
#include "platform/cloud/embedded/cloud_value_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

using namespace quorvalin;

namespace {

// Keys "k0".."k<count-1>" holding their number, inserted in the order i * stride % count (stride
// and count without a common divisor, so every key comes once).
CloudMap numberedMap(int count, int stride)
{
    CloudMap map;
    for (int i = 0; i < count; ++i) {
        // With count 5 and stride 7 the order is 0, 2, 4, 1, 3.
        const int n = i * stride % count;
        map.insert(QStringLiteral("k%1").arg(n), n);
    }
    return map;
}

// The map comes by value, so the caller's stays as it was. A key already present keeps its place
// and gets the new value.
CloudMap mapWith(CloudMap map, const QString &key, const CloudValue &value)
{
    map.insert(key, value);
    return map;
}

CloudMap mapWithout(CloudMap map, const QString &key)
{
    map.remove(key);
    return map;
}

// One pair with two expectations, as the two comparisons can disagree: {a: 1} and {a: 1.0} are
// different maps, yet compare to 0 as values.
struct MapComparison {
    const char *name;
    CloudMap a;
    CloudMap b;
    bool mapsEqual; // CloudMap's ==
    int order;      // CloudValue::compare of the two as values
};

} // namespace

TEST(CloudMapTest, EqualityIgnoresKeyOrderAndTellsTopLevelIntegersFromDoubles)
{
    // Some orders worked out: k57 holding 57 against 58 gives -1, key k57 against k57x gives -1,
    // and 99 against -1 in a nested map gives 1. Strides 1 and 37 give the same 300 entries in
    // different orders.
    const MapComparison cases[] = {
        {"same keys, other order", {{"a", 1}, {"b", "x"}, {"c", true}}, {{"c", true}, {"a", 1}, {"b", "x"}}, true, 0},
        {"many keys, other order", numberedMap(300, 1), numberedMap(300, 37), true, 0},
        {"many keys, a removed key put back last", numberedMap(300, 1), mapWith(mapWithout(numberedMap(300, 1), "k3"), "k3", 3), true, 0},
        {"many keys, one value differs", numberedMap(300, 1), mapWith(numberedMap(300, 37), "k57", 58), false, -1},
        {"many keys, one key differs", numberedMap(300, 1), mapWith(mapWithout(numberedMap(300, 37), "k57"), "k57x", 57), false, -1},
        {"many keys, one key more", numberedMap(300, 1), mapWith(numberedMap(300, 37), "zz", 0), false, -1},
        {"a key missing, another in its place", {{"a", 1}, {"b", 2}}, {{"a", 1}, {"c", 2}}, false, -1},
        {"integer and double at the top level", {{"a", 1}}, {{"a", 1.0}}, false, 0},
        {"integer and double in a nested map", {{"m", CloudMap{{"a", 1}}}}, {{"m", CloudMap{{"a", 1.0}}}}, true, 0},
        {"integer and double in a nested map of many keys", {{"m", numberedMap(300, 1)}}, {{"m", mapWith(numberedMap(300, 37), "k5", 5.0)}}, true, 0},
        {"integer and double in an array", {{"l", CloudArray{1, 2}}}, {{"l", CloudArray{1.0, 2}}}, true, 0},
        {"nested maps, other order", {{"m", CloudMap{{"x", 1}, {"y", 2}}}}, {{"m", CloudMap{{"y", 2}, {"x", 1}}}}, true, 0},
        {"nested value differs", {{"m", numberedMap(300, 1)}}, {{"m", mapWith(numberedMap(300, 37), "k99", -1)}}, false, 1},
        {"maps inside arrays, other order", {{"l", CloudArray{CloudMap{{"a", 1}, {"b", 2}}}}}, {{"l", CloudArray{CloudMap{{"b", 2}, {"a", 1}}}}}, true, 0},
        {"NaN and NaN", {{"a", std::nan("")}}, {{"a", std::nan("")}}, true, 0},
        {"text and bytes", {{"a", "x"}}, {{"a", QByteArray("x")}}, false, -1},
        {"empty maps", CloudMap{}, CloudMap{}, true, 0},
        {"empty and a null field", CloudMap{}, {{"a", CloudValue()}}, false, -1},
    };
    for (const MapComparison &c : cases) {
        EXPECT_EQ(c.a == c.b, c.mapsEqual) << c.name;
        EXPECT_EQ(c.b == c.a, c.mapsEqual) << c.name;
        EXPECT_EQ(CloudValue::compare(c.a, c.b), c.order) << c.name;
        EXPECT_EQ(CloudValue::compare(c.b, c.a), -c.order) << c.name;
        // As values, equality follows compare and so takes 1 and 1.0 as the same.
        EXPECT_EQ(CloudValue(c.a) == CloudValue(c.b), c.order == 0) << c.name;
        // Must hold for NaN too, which in plain C++ differs from itself.
        const CloudMap copy = c.a;
        EXPECT_TRUE(copy == c.a) << c.name;
    }
}

// The map against a plain list of its entries, through changes that shrink it below and grow it
// past the size at which it starts to keep key positions.
TEST(CloudMapTest, LookupsFollowEveryChangeAndKeysKeepTheirPlaces)
{
    for (const int count : {5, 300, 1000}) {
        CloudMap map = numberedMap(count, 7);
        std::vector<std::pair<QString, int>> model;
        for (int i = 0; i < count; ++i)
            model.emplace_back(QStringLiteral("k%1").arg(i * 7 % count), i * 7 % count);

        QStringList removed;
        // Removes every other entry. With 5 keys k0, k4 and k3 go, and k2 and k1 remain. The model
        // is thinned out after the loop, so its indexes hold while it runs.
        for (size_t i = 0; i < model.size(); i += 2) {
            removed.append(model[i].first);
            EXPECT_TRUE(map.remove(model[i].first));
        }
        std::erase_if(model, [&](const auto &entry) { return removed.contains(entry.first); });
        EXPECT_FALSE(map.remove(removed.first()));
        // Inserting under a present key changes the value in place, so the model's order stays.
        for (size_t i = 0; i < model.size(); i += 3) {
            model[i].second = -model[i].second;
            map.insert(model[i].first, model[i].second);
        }
        // Every other removed key returns, now at the end; with 5 keys these are k0 and k3, while
        // k4 stays away for the check below.
        for (int i = 0; i < removed.size(); i += 2) {
            model.emplace_back(removed[i], 1000 + i);
            map.insert(removed[i], 1000 + i);
        }
        for (int i = 0; i < count; ++i) {
            model.emplace_back(QStringLiteral("n%1").arg(i), i);
            map.appendUnchecked(QStringLiteral("n%1").arg(i), i);
        }

        QStringList modelKeys;
        for (const auto &entry : model)
            modelKeys.append(entry.first);
        // The decoded map was built by the codec, not by these changes, and has to show the same
        // order and lookups.
        const CloudMap decoded = CloudValueCodec::decode(CloudValueCodec::encode(map));
        for (const CloudMap *checked : std::initializer_list<const CloudMap *>{&map, &decoded}) {
            ASSERT_EQ(checked->keys(), modelKeys) << count;
            for (const auto &[key, number] : model) {
                ASSERT_TRUE(checked->find(key)) << count << " " << key.toStdString();
                EXPECT_EQ(checked->find(key)->toInteger(), number) << count << " " << key.toStdString();
                EXPECT_EQ(checked->findPath(key), checked->find(key)) << count << " " << key.toStdString();
            }
            for (int i = 1; i < removed.size(); i += 2)
                EXPECT_FALSE(checked->contains(removed[i])) << count << " " << removed[i].toStdString();
        }

        // A copy changes apart from the map it came from.
        CloudMap copy = map;
        copy.remove(model.front().first);
        copy.insert(model.back().first, "changed");
        copy.insert("added", true);
        EXPECT_EQ(map.keys(), modelKeys) << count;
        EXPECT_EQ(map.value(model.front().first).toInteger(), model.front().second) << count;
        EXPECT_EQ(map.value(model.back().first).toInteger(), model.back().second) << count;
        EXPECT_FALSE(copy.contains(model.front().first)) << count;
        EXPECT_EQ(copy.value(model.back().first).toText(), "changed") << count;
        EXPECT_EQ(copy.keys().last(), "added") << count;
    }
}

TEST(CloudMapTest, PathChangesInANestedMapLeaveCopiesAlone)
{
    const CloudMap original{{"m", numberedMap(300, 1)}, {"x", 1}};
    CloudMap changed = original;
    // Negates the 150 even keys, k0 staying 0; the odd ones keep their numbers.
    for (int i = 0; i < 300; i += 2)
        changed.setPath({"m", QStringLiteral("k%1").arg(i)}, -i);
    // The map under new does not exist yet and is created on the way.
    changed.setPath({"m", "new", "deep"}, true);
    EXPECT_TRUE(changed.removePath({"m", "k1"}));
    EXPECT_FALSE(changed.removePath({"m", "absent"}));
    // x holds a number, not a map, so the path leads nowhere and nothing is removed.
    EXPECT_FALSE(changed.removePath({"x", "y"}));

    // Compared with a map built afresh, which shares no data with the changed one.
    EXPECT_TRUE(original == (CloudMap{{"m", numberedMap(300, 1)}, {"x", 1}}));
    EXPECT_EQ(original.findPath("m.k2")->toInteger(), 2);
    EXPECT_EQ(changed.findPath("m.k2")->toInteger(), -2);
    EXPECT_EQ(changed.findPath("m.k3")->toInteger(), 3);
    EXPECT_FALSE(changed.findPath("m.k1"));
    EXPECT_TRUE(changed.findPath("m.new.deep")->toBool());
    EXPECT_EQ(changed.keys(), (QStringList{"m", "x"}));
    // Changed values keep their places, k1 is gone and new comes last.
    QStringList nestedKeys = numberedMap(300, 1).keys();
    nestedKeys.removeOne("k1");
    nestedKeys.append("new");
    EXPECT_EQ(changed.value("m").toMap().keys(), nestedKeys);
}
