/*
 * Applies merge writes to maps in memory, with no database, and checks the resulting document.
 * Each table row goes through CloudWrite::merge() and apply() with one fixed time, so no
 * expectation depends on the clock. Inputs with hundreds of entries stand beside short ones and
 * must follow the same rules.
 */
#include "platform/cloud/cloud_write.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace quorvalin;

namespace {

const CloudTimestamp kWriteTestTime(1767225600000000);

// Keys "k0".."k<count-1>" holding their number, in that order.
CloudMap keysUpTo(int count)
{
    CloudMap map;
    for (int i = 0; i < count; ++i)
        map.insert(QStringLiteral("k%1").arg(i), i);
    return map;
}

// The same keys in the same order at every depth, holding equal values of the same type.
void expectSameLayout(const CloudMap &actual, const CloudMap &expected, const char *name)
{
    // ASSERT_EQ leaves this call and not the test, so the outer levels go on after a nested
    // mismatch. Keys are compared as lists because map equality ignores their order.
    ASSERT_EQ(actual.keys(), expected.keys()) << name;
    EXPECT_TRUE(actual == expected) << name;
    for (const auto &[key, value] : expected) {
        if (value.isMap())
            expectSameLayout(actual.value(key).toMap(), value.toMap(), name);
    }
}

CloudArray integersFrom(int first, int last, int step = 1)
{
    CloudArray array;
    for (int i = first; i <= last; i += step)
        array.push_back(i);
    return array;
}

} // namespace

TEST(CloudWriteTest, MergeKeepsKeyOrderAndDropsDeletedFields)
{
    // The expected map is built with one insert or remove per change, so merging them all at once
    // must leave the same keys in the same order.
    CloudMap many = keysUpTo(300);
    many.remove("k10");
    many.remove("k50");
    many.remove("k99");
    many.insert("k20", -20);
    many.insert("new", true);
    CloudMap nested = keysUpTo(300);
    nested.remove("k3");
    nested.insert("k4", 44);
    nested.insert("extra", "x");

    struct Case {
        const char *name;
        CloudMap stored;
        CloudMap changes;
        CloudMap expected;
    };
    // A changed key keeps its place even when the changes list it last, as "a" is here, while a
    // new key goes to the end. Deleting an absent key does nothing, and a map among the changes is
    // merged into the stored map instead of replacing it.
    const Case cases[] = {
        {"few keys", {{"a", 1}, {"b", 2}, {"c", 3}}, {{"b", CloudValue::deleteField()}, {"d", 4}, {"a", 10}}, {{"a", 10}, {"c", 3}, {"d", 4}}},
        {"many keys",
         keysUpTo(300),
         {{"k10", CloudValue::deleteField()},
          {"k50", CloudValue::deleteField()},
          {"k20", -20},
          {"new", true},
          {"k99", CloudValue::deleteField()},
          {"absent", CloudValue::deleteField()}},
         many},
        {"nested map",
         {{"m", keysUpTo(300)}, {"z", 1}},
         {{"m", CloudMap{{"k3", CloudValue::deleteField()}, {"k4", 44}, {"extra", "x"}}}},
         {{"m", nested}, {"z", 1}}},
    };
    for (const Case &c : cases) {
        const std::optional<CloudMap> merged = CloudWrite::merge("things/x", c.changes).apply(c.stored, kWriteTestTime);
        ASSERT_TRUE(merged) << c.name;
        expectSameLayout(*merged, c.expected, c.name);
    }
}

TEST(CloudWriteTest, ArrayUnionAndRemoveMatchElementsByValue)
{
    struct Case {
        const char *name;
        std::optional<CloudValue> stored;
        CloudValue change;
        CloudArray expected; // element types included
    };
    // Numbers match by value and the stored element stays: a stored 1 absorbs 1.0 and remains an
    // integer. Removing 2 takes out both 2.0 and 2, and NaN matches NaN.
    const Case cases[] = {
        {"union adds what is missing, once", CloudArray{1, "a"}, CloudValue::arrayUnion({1.0, "b", "b", "a"}), {1, "a", "b"}},
        {"union into a missing field", std::nullopt, CloudValue::arrayUnion({2, 2, 1}), {2, 1}},
        {"union into a field that is no array", CloudValue("text"), CloudValue::arrayUnion({1}), {1}},
        {"union matches maps whatever their key order",
         CloudArray{CloudMap{{"a", 1}, {"b", 2}}},
         CloudValue::arrayUnion({CloudMap{{"b", 2}, {"a", 1}}, CloudMap{{"a", 1}}}),
         {CloudMap{{"a", 1}, {"b", 2}}, CloudMap{{"a", 1}}}},
        {"union of long arrays", integersFrom(500, 1499), CloudValue::arrayUnion(integersFrom(0, 999)), [] {
             // 500 to 999 are stored already, so the union adds just 0 to 499, after the old
             // elements: 1,000 plus 500.
             CloudArray expected = integersFrom(500, 1499);
             const CloudArray added = integersFrom(0, 499);
             expected.insert(expected.end(), added.begin(), added.end());
             return expected;
         }()},
        {"remove matches numbers and NaN by value", CloudArray{1, 2.0, 3, 2, std::nan("")}, CloudValue::arrayRemove({2, std::nan(""), 9}), {1, 3}},
        {"remove from a missing field", std::nullopt, CloudValue::arrayRemove({1}), {}},
        {"remove from long arrays", integersFrom(0, 1499), CloudValue::arrayRemove(integersFrom(0, 2998, 2)), integersFrom(1, 1499, 2)},
    };
    for (const Case &c : cases) {
        // With nothing stored, the merge runs against no document at all, not one that lacks the
        // field, and has to create it.
        const std::optional<CloudMap> stored = c.stored ? std::optional<CloudMap>(CloudMap{{"l", *c.stored}}) : std::nullopt;
        const std::optional<CloudMap> merged = CloudWrite::merge("things/x", {{"l", c.change}}).apply(stored, kWriteTestTime);
        ASSERT_TRUE(merged) << c.name;
        const CloudValue list = merged->value("l");
        const CloudArray &result = list.toArray();
        // Stops here on a size mismatch, since the loop below would read past the end of a shorter
        // expected list.
        ASSERT_EQ(result.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < result.size(); ++i) {
            EXPECT_TRUE(result[i] == c.expected[i]) << c.name << " at " << i;
            EXPECT_EQ(result[i].type(), c.expected[i].type()) << c.name << " at " << i;
        }
    }
}
