/*
 * Exercises the stepping rules for tank dimensions counted in full modules plus an optional half,
 * and the text that sums up such a value. Height moves between 1 and 4 modules and the other axes
 * between 0.5 and 20. applyCounterStep works out the limits from the current value before each
 * step, and both the fixed table and the walk through the whole range go through it. The summary
 * test stands apart and checks wording, decimals and metres.
 */
#include "features/calculator/utils/dimension_counter_rules.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace quorvalin;

namespace {

enum class CounterStep { Plus, Minus, Half };

// 2.5 for {2, true}: the tables read as the values a user sees.
DimensionCounterValue modulesValue(double modules)
{
    const int full = static_cast<int>(modules);
    // The threshold lies midway between 0 and 0.5, so small rounding noise in the fraction cannot
    // flip the half.
    return {full, modules - full > 0.25};
}

DimensionCounterValue applyCounterStep(CounterStep step, DimensionCounterValue value, bool isHeight)
{
    // The maximum belongs to the value before the step. For height 3.5 it is 3, yet plus may still
    // trade the half for a full layer and give 4.
    const int max = DimensionCounterRules::maxFull(isHeight, value.half);
    switch (step) {
    case CounterStep::Plus:
        return DimensionCounterRules::increment(value, isHeight, max);
    case CounterStep::Minus:
        // decrement takes the minimum before isHeight, while the other two take isHeight before
        // the maximum; int and bool convert silently, so a swap would compile.
        return DimensionCounterRules::decrement(value, DimensionCounterRules::minFull(isHeight), isHeight);
    case CounterStep::Half:
        return DimensionCounterRules::halfToggle(value, isHeight, max);
    }
    return value;
}

} // namespace

namespace quorvalin {
// Lives in the value's own namespace so that gtest finds it by argument-dependent lookup and
// prints failures as, for example, 3+1/2.
void PrintTo(const DimensionCounterValue &value, std::ostream *out)
{
    *out << value.full << (value.half ? "+1/2" : "");
}
} // namespace quorvalin

// A step that would leave the range does nothing or lands on an allowed value. Height 1.5 minus
// stays because 0.5 is below the lowest height, while A 1 minus gives 0.5 because 0 is not allowed
// there. At the top, half on 20 goes down to 19.5.
TEST(DimensionCounterRulesTest, StepsFollowTheAxisLimits)
{
    struct Case {
        const char *name;
        bool isHeight;
        DimensionCounterValue before;
        CounterStep step;
        DimensionCounterValue after;
    };
    const Case cases[] = {
        {"H 3.5 plus gives 4", true, {3, true}, CounterStep::Plus, {4, false}},
        {"H 2.5 plus gives 3.5", true, {2, true}, CounterStep::Plus, {3, true}},
        {"H 4 plus stays", true, {4, false}, CounterStep::Plus, {4, false}},
        {"H 4 half gives 3.5", true, {4, false}, CounterStep::Half, {3, true}},
        {"H 1 minus stays", true, {1, false}, CounterStep::Minus, {1, false}},
        {"H 1.5 minus stays", true, {1, true}, CounterStep::Minus, {1, true}},
        {"H 1.5 half gives 1", true, {1, true}, CounterStep::Half, {1, false}},
        {"H 2 half gives 2.5", true, {2, false}, CounterStep::Half, {2, true}},
        {"H 3 minus gives 2", true, {3, false}, CounterStep::Minus, {2, false}},
        {"H loaded 0.5 half gives 1", true, {0, true}, CounterStep::Half, {1, false}},
        {"A 1 minus gives 0.5", false, {1, false}, CounterStep::Minus, {0, true}},
        {"A 0.5 minus stays", false, {0, true}, CounterStep::Minus, {0, true}},
        {"A 0.5 half stays", false, {0, true}, CounterStep::Half, {0, true}},
        {"A 20 half gives 19.5", false, {20, false}, CounterStep::Half, {19, true}},
        {"A 19.5 plus gives 20", false, {19, true}, CounterStep::Plus, {20, false}},
        {"A 20 plus stays", false, {20, false}, CounterStep::Plus, {20, false}},
        {"A 2.5 half gives 2", false, {2, true}, CounterStep::Half, {2, false}},
        {"A 2 plus gives 3", false, {2, false}, CounterStep::Plus, {3, false}},
        {"A 2.5 plus keeps the half", false, {2, true}, CounterStep::Plus, {3, true}},
        {"A 1.5 minus gives 0.5", false, {1, true}, CounterStep::Minus, {0, true}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(applyCounterStep(c.step, c.before, c.isHeight), c.after) << c.name;
}

TEST(DimensionCounterRulesTest, TheHeightMaximumFollowsTheHalfLayerOnEachUse)
{
    EXPECT_EQ(DimensionCounterRules::maxFull(true, true), 3);
    EXPECT_EQ(DimensionCounterRules::maxFull(true, false), 4);
    EXPECT_EQ(DimensionCounterRules::maxFull(false, true), 20);
    // 3 with the half on, then the half off: the next plus may reach 4.
    DimensionCounterValue value = applyCounterStep(CounterStep::Half, {3, true}, true);
    EXPECT_EQ(value, (DimensionCounterValue{3, false}));
    // The limit is worked out anew from the value without its half, so it is 4 here; keeping the
    // earlier 3 would block the step.
    EXPECT_EQ(applyCounterStep(CounterStep::Plus, value, true), (DimensionCounterValue{4, false}));
}

TEST(DimensionCounterRulesTest, EveryReachableValueStaysInItsRange)
{
    // Walk every step from every reachable value: nothing leaves 0.5..20 or 1..4.
    for (const bool isHeight : {false, true}) {
        const double low = isHeight ? 1.0 : 0.5;
        const double high = isHeight ? 4.0 : 20.0;
        // Halves are exact in binary, so the loop reaches its upper bound: 7 heights and 40 values
        // for the other axes, each tried with three steps.
        for (double modules = low; modules <= high; modules += 0.5) {
            for (const CounterStep step : {CounterStep::Plus, CounterStep::Minus, CounterStep::Half}) {
                const DimensionCounterValue after = applyCounterStep(step, modulesValue(modules), isHeight);
                EXPECT_GE(after.modules(), low) << modules << " height " << isHeight;
                EXPECT_LE(after.modules(), high) << modules << " height " << isHeight;
            }
        }
    }
}

// Metres are full modules × moduleMm plus one halfModuleMm when the half is set: 2 × 1080 + 540 =
// 2700 mm, written 2.70. With English numbers the value 1 takes the singular and 0.5 the plural,
// while German numbers keep the singular even for 3.
TEST(DimensionCounterRulesTest, SummaryWritesModulesAndMetresInTheNumberLanguage)
{
    struct Case {
        const char *name;
        DimensionCounterValue value;
        const char *numberLanguage;
        double moduleMm;
        const char *singular;
        const char *plural;
        const char *expected;
    };
    const Case cases[] = {
        {"English plural", {2, true}, "en", 1080, "Module", "Modules", "2.5 Modules (2.70 m)"},
        {"Turkish has one word", {2, true}, "tr", 1080, "Modül", "Modül", "2,5 Modül (2,70 m)"},
        {"English one module", {1, false}, "en", 1080, "Module", "Modules", "1 Module (1.08 m)"},
        {"height with half layer", {3, true}, "en", 1080, "Module", "Modules", "3.5 Modules (3.78 m)"},
        {"German words, English numbers", {2, true}, "en", 1080, "Modul", "Module", "2.5 Module (2.70 m)"},
        {"German numbers keep the singular", {3, false}, "de", 1080, "Modul", "Module", "3 Modul (3,24 m)"},
        {"half module alone", {0, true}, "en", 1080, "Module", "Modules", "0.5 Modules (0.54 m)"},
        {"other module size", {2, false}, "en", 1000, "Module", "Modules", "2 Modules (2.00 m)"},
    };
    for (const Case &c : cases) {
        const DimensionCounterRules::SummaryInput input{
            .value = c.value,
            .numberLanguage = QString::fromLatin1(c.numberLanguage),
            .moduleMm = c.moduleMm,
            .halfModuleMm = 540,
            .unitSingular = QString::fromUtf8(c.singular),
            .unitPlural = QString::fromUtf8(c.plural),
        };
        EXPECT_EQ(DimensionCounterRules::summary(input), QString::fromUtf8(c.expected)) << c.name;
    }
}
