/*
 * Turns date keys and day groups into the translated titles, count labels and closed-day banner of
 * the plan. One day is counted by AssemblyPlanDaySchedule::scheduleCount, and a period is the sum
 * of its days. The banner starts from the note of the day's primary block and adds it only when it
 * says more than the standard wording.
 */
#include "features/assembly_plan/utils/assembly_plan_mosaro_display.h"

#include "core/utils/label_translation.h"
#include "core/utils/translation_language.h"
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"
#include "features/assembly_plan/utils/assembly_plan_day_schedule.h"
#include "features/assembly_plan/utils/assembly_plan_item_display.h"

#include <numeric>

namespace quorvalin::AssemblyPlanMosaroDisplay {

namespace {

// Indexed by month number minus one, so the entries must stay in calendar order.
const char *const kPlanMonthKeys[12] = {
    "reporting_month_january",   "reporting_month_february", "reporting_month_march",    "reporting_month_april",
    "reporting_month_may",       "reporting_month_june",     "reporting_month_july",     "reporting_month_august",
    "reporting_month_september", "reporting_month_october",  "reporting_month_november", "reporting_month_december",
};

QString interfaceLanguage()
{
    try {
        return TranslationLanguage::current();
    } catch (const std::exception &) {
        // Without a readable language the comparison falls back to the default lower case.
        return {};
    }
}

} // namespace

QString selectedDaySectionTitle(const QString &dateKey)
{
    // Expects the key of a real date: month() is 1 to 12 only then, and the table is indexed with
    // month() - 1.
    const QDate date = AssemblyPlanDateCodec::calendarDateFromDateKey(dateKey).date();
    return QString::number(date.day()) + QLatin1Char(' ') + LabelTranslation::translate(QString::fromLatin1(kPlanMonthKeys[date.month() - 1])) +
           QLatin1Char(' ') + AssemblyPlanItemDisplay::shortWeekdayLabel(dateKey);
}

std::optional<QString> headerCountLabel(int count)
{
    if (count < 1)
        return std::nullopt;
    // The count goes in after translation, so each language can place {count} where its grammar
    // needs it.
    return LabelTranslation::translate(QStringLiteral("assembly_plan_header_count")).replace(QStringLiteral("{count}"), QString::number(count));
}

int dayScheduledCount(const AssemblyPlanDayGroup &group)
{
    return AssemblyPlanDaySchedule::scheduleCount(&group.items);
}

int periodScheduledCount(const std::vector<AssemblyPlanDayGroup> &groups)
{
    return std::accumulate(groups.cbegin(), groups.cend(), 0,
                           [](int sum, const AssemblyPlanDayGroup &group) { return sum + dayScheduledCount(group); });
}

QString closedDayBanner(const AssemblyPlanDayGroup &group)
{
    const std::optional<AssemblyReservation> block = AssemblyPlanDaySchedule::primaryDayBlock(group.items);
    // No block and a block without a note both pass an empty string, which ends as the plain
    // banner.
    return closedDayBannerForNote(block && block->note() ? *block->note() : QString());
}

QString closedDayBannerForNote(const QString &note)
{
    const QString banner = LabelTranslation::translate(QStringLiteral("assembly_plan_day_blocked_banner"));
    const QString trimmed = note.trimmed();
    if (trimmed.isEmpty())
        return banner;
    const QString language = interfaceLanguage();
    const QString lowered = LabelTranslation::toLowerLocale(trimmed, language);
    // A note that only repeats the banner or the block title counts as generic: " day closed "
    // against "Day Closed" is trimmed and lowered to a match, so it is not appended.
    const bool generic = lowered == LabelTranslation::toLowerLocale(banner, language) ||
                         lowered == LabelTranslation::toLowerLocale(LabelTranslation::translate(QStringLiteral("assembly_plan_day_block_title")), language);
    return generic ? banner : banner + QStringLiteral(" · ") + trimmed;
}

} // namespace quorvalin::AssemblyPlanMosaroDisplay
