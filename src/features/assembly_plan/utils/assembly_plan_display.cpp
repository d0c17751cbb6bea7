/*
 * Passes QML's requests on to the item, header and date key helpers and turns their failures into
 * plain values. Calls that read a date key for a text run inside textOfPlanKey, and the weekend
 * test has its own guard because it returns a bool. The locale name parameters stay unnamed since
 * their value is not read.
 */
#include "features/assembly_plan/utils/assembly_plan_display.h"

#include "core/utils/label_translation.h"
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"
#include "features/assembly_plan/utils/assembly_plan_item_display.h"
#include "features/assembly_plan/utils/assembly_plan_mosaro_display.h"
#include "platform/errors/format_error.h"

#include <functional>

namespace quorvalin {

namespace {

// A binding must not throw into QML: a key that is no date shows nothing.
QString textOfPlanKey(const std::function<QString()> &make)
{
    // Only a FormatError is swallowed; other exceptions still reach the caller. The callers'
    // lambdas capture by reference, which holds because make runs before this returns.
    try {
        return make();
    } catch (const FormatError &) {
        return {};
    }
}

} // namespace

QString AssemblyPlanDisplay::shortWeekdayLabel(const QString &, const QString &dateKey)
{
    return textOfPlanKey([&] { return AssemblyPlanItemDisplay::shortWeekdayLabel(dateKey); });
}

QStringList AssemblyPlanDisplay::weekdayHeaderLabels(const QString &)
{
    QStringList labels;
    // Needs no guard, since it works from weekday numbers and reads no key.
    for (int weekday = 1; weekday <= 7; ++weekday)
        labels.append(AssemblyPlanItemDisplay::shortWeekdayName(weekday));
    return labels;
}

QString AssemblyPlanDisplay::dayOfMonthLabel(const QString &dateKey)
{
    return textOfPlanKey([&] { return AssemblyPlanItemDisplay::dayOfMonthLabel(dateKey); });
}

QString AssemblyPlanDisplay::selectedDaySectionTitle(const QString &, const QString &dateKey)
{
    return textOfPlanKey([&] { return AssemblyPlanMosaroDisplay::selectedDaySectionTitle(dateKey); });
}

QString AssemblyPlanDisplay::headerCountLabel(const QString &, int count)
{
    // A missing label becomes an empty text, as QML gets a plain string here.
    return AssemblyPlanMosaroDisplay::headerCountLabel(count).value_or(QString());
}

QString AssemblyPlanDisplay::selectedDayCountLabel(const QString &, const QString &numberLanguage, int count)
{
    if (count < 1)
        return {};
    const QString text =
        LabelTranslation::translate(QStringLiteral("assembly_plan_selected_day_count")).replace(QStringLiteral("{count}"), QString::number(count));
    // Runs after the number is filled in, so the casing sees the finished text.
    return LabelTranslation::toTitleCaseLocale(text, numberLanguage);
}

QString AssemblyPlanDisplay::closedDayBanner(const QString &, const QString &note)
{
    return AssemblyPlanMosaroDisplay::closedDayBannerForNote(note);
}

bool AssemblyPlanDisplay::isWeekendDateKey(const QString &dateKey)
{
    try {
        return AssemblyPlanDateCodec::isWeekendDateKey(dateKey);
    } catch (const FormatError &) {
        // A key that is no date is no weekend.
        return false;
    }
}

} // namespace quorvalin
