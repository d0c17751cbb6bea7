#pragma once

#include "features/calculator/utils/dimension_counter_value.h"

#include <QString>

namespace quorvalin {

// What the minus, plus and "+1/2" of a dimension counter do to one axis. Length and width run
// 0.5 .. 20 modules, the height 1 .. 4 layers; loaded values outside are not corrected here, the
// next step applies its rule to what it finds.
namespace DimensionCounterRules {

inline constexpr int kHorizontalMaxFull = 20;
inline constexpr int kHeightMaxFull = 4;

// The largest full count now: for the height 3 while the half layer is on, else 4.
int maxFull(bool isHeight, bool half);
// The smallest full count: 1 for the height, 0 for length and width.
int minFull(bool isHeight);

DimensionCounterValue increment(DimensionCounterValue value, bool isHeight, int max);
// The lower bound is 1 for the height whatever minVal says.
DimensionCounterValue decrement(DimensionCounterValue value, int minVal, bool isHeight);
DimensionCounterValue halfToggle(DimensionCounterValue value, bool isHeight, int max);

// What the summary line is made from; the unit words come in the interface language.
struct SummaryInput {
    DimensionCounterValue value;
    QString numberLanguage;
    // Millimetres of a full module along the axis and of a half module.
    double moduleMm = 1080;
    double halfModuleMm = 540;
    QString unitSingular;
    QString unitPlural;
};

// "2.5 Modules (2.70 m)": the plural word only in English number style, for any value but 1.
QString summary(const SummaryInput &input);
// The same line for a module count and a measure in metres worked out elsewhere (a template's
// outer measures).
QString summaryText(const QString &numberLanguage, double modules, double metres, const QString &unitSingular,
                    const QString &unitPlural);

} // namespace DimensionCounterRules

} // namespace quorvalin
