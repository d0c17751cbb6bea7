/*
 * Checks that the stored configurator preferences survive a round trip through JSON and that
 * damaged input is repaired instead of rejected. Writing is exact, down to the member order in the
 * dumped text. Reading goes member by member: each unusable one takes its default, then the
 * resulting layout is brought within its limits.
 */
#include "features/calculator/models/tank_configurator_preferences_model.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

using PreferencesModel = TankConfiguratorPreferencesModel;

// Arguments run in the order of the JSON members: full and half for A, B and height, then
// stainless and official. Expected values below differ from this only where a stored member was
// usable or corrected.
const PreferencesModel kPreferencesModelDefaults(2, false, 2, false, 2, false, true, false);

} // namespace

TEST(TankConfiguratorPreferencesModelTest, writesTheMembersInTheirOrder)
{
    EXPECT_EQ(kPreferencesModelDefaults.toJson().dump(),
              R"({"aFull":2,"aHalf":false,"bFull":2,"bHalf":false,"hFull":2,"hHalf":false,"isStainless":true,"isOfficial":false})");
    // Every member differs from its default here, so one that was skipped on reading would break
    // the round trip.
    const PreferencesModel model(0, true, 20, true, 3, true, false, true);
    EXPECT_EQ(model.toJson().dump(),
              R"({"aFull":0,"aHalf":true,"bFull":20,"bHalf":true,"hFull":3,"hHalf":true,"isStainless":false,"isOfficial":true})");
    EXPECT_EQ(PreferencesModel::fromJson(model.toJson()), model);
}

// A wrong type counts as a missing member: text "3", null, true or an array leaves the count at 2,
// and 1 or "true" does not set a flag.
TEST(TankConfiguratorPreferencesModelTest, readsToleratingMissingAndMistypedMembersAndCorrectsTheLayout)
{
    struct Case {
        const char *stored;
        PreferencesModel expected;
    };
    // Fractions round to the nearest whole number with halves upward, so 2.5 gives 3 and 2.4999
    // gives 2. An axis left without modules gains a half module, and a height below one layer
    // becomes one full layer without a half. A height of 4 with a half drops to 3 and a half. The
    // value 4294967298 is 2 to the power 32 plus 2, so cutting it to 32 bits would give 2 instead
    // of the expected 20.
    const Case cases[] = {
        {R"({})", kPreferencesModelDefaults},
        {R"({"aFull":0,"aHalf":false})", PreferencesModel(0, true, 2, false, 2, false, true, false)},
        {R"({"bFull":0})", PreferencesModel(2, false, 0, true, 2, false, true, false)},
        {R"({"hFull":4,"hHalf":true})", PreferencesModel(2, false, 2, false, 3, true, true, false)},
        {R"({"hFull":4,"hHalf":false})", PreferencesModel(2, false, 2, false, 4, false, true, false)},
        {R"({"hFull":3,"hHalf":true})", PreferencesModel(2, false, 2, false, 3, true, true, false)},
        {R"({"hFull":0,"hHalf":true})", PreferencesModel(2, false, 2, false, 1, false, true, false)},
        {R"({"hFull":-3})", PreferencesModel(2, false, 2, false, 1, false, true, false)},
        {R"({"hFull":9,"hHalf":true})", PreferencesModel(2, false, 2, false, 3, true, true, false)},
        {R"({"aFull":25})", PreferencesModel(20, false, 2, false, 2, false, true, false)},
        {R"({"aFull":-1,"aHalf":false})", PreferencesModel(0, true, 2, false, 2, false, true, false)},
        {R"({"aFull":2.5})", PreferencesModel(3, false, 2, false, 2, false, true, false)},
        {R"({"aFull":3.5,"bFull":2.4999})", PreferencesModel(4, false, 2, false, 2, false, true, false)},
        {R"({"hFull":0.5})", PreferencesModel(2, false, 2, false, 1, false, true, false)},
        {R"({"hFull":-0.5})", PreferencesModel(2, false, 2, false, 1, false, true, false)},
        {R"({"aFull":"3"})", kPreferencesModelDefaults},
        {R"({"aFull":null,"bFull":true,"hFull":[3]})", kPreferencesModelDefaults},
        {R"({"aFull":20,"aHalf":true})", PreferencesModel(20, true, 2, false, 2, false, true, false)},
        {R"({"aHalf":1,"bHalf":"true","hHalf":null})", kPreferencesModelDefaults},
        {R"({"isStainless":"false"})", kPreferencesModelDefaults},
        {R"({"isStainless":false,"isOfficial":true})", PreferencesModel(2, false, 2, false, 2, false, false, true)},
        {R"({"isOfficial":1})", kPreferencesModelDefaults},
        // Numbers far outside any layout are clamped, never wrapped.
        {R"({"aFull":1e300,"bFull":-1e300,"hFull":18446744073709551615})", PreferencesModel(20, false, 0, true, 4, false, true, false)},
        {R"({"aFull":4294967298,"bFull":-4294967295})", PreferencesModel(20, false, 0, true, 2, false, true, false)},
        {R"({"isOfficial":false,"hHalf":true,"aFull":5,"extra":1})", PreferencesModel(5, false, 2, false, 2, true, true, false)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PreferencesModel::fromJson(nlohmann::ordered_json::parse(c.stored)), c.expected) << c.stored;
    }
}
