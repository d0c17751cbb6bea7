/*
 * Turns a reporting period into the day keys the plan shows and the wider key range from which its
 * reservations are loaded.
 */
#include "features/assembly_plan/services/assembly_plan_service.h"

#include "features/assembly_plan/utils/assembly_plan_date_codec.h"

namespace quorvalin::AssemblyPlanService {

namespace {

// A reservation occupies at most 14 days and is stored under its first one.
constexpr int kReservationLeadDays = 13;

QString firstShownKey(const ReportingPeriod &period)
{
    return AssemblyPlanDateCodec::dateKeyFromUtc(period.start());
}

// The period's end is exclusive, hence one day back.
QString lastShownKey(const ReportingPeriod &period)
{
    return AssemblyPlanDateCodec::addDaysToDateKey(AssemblyPlanDateCodec::dateKeyFromUtc(period.end()), -1);
}

} // namespace

QStringList weekDateKeys(const ReportingPeriod &period)
{
    return AssemblyPlanDateCodec::dateKeysBetween(firstShownKey(period), lastShownKey(period));
}

// With the 14th as first shown day the range starts on the 1st, where a 14-day reservation ending
// on the 14th is anchored.
std::pair<QString, QString> weekRange(const ReportingPeriod &period)
{
    return {AssemblyPlanDateCodec::addDaysToDateKey(firstShownKey(period), -kReservationLeadDays), lastShownKey(period)};
}

} // namespace quorvalin::AssemblyPlanService
