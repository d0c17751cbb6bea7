/*
 * Lets the user select several days on a calendar sheet, with days held as yyyy-MM-dd text.
 * Incoming keys are cleaned before they reach the sheet, and its result goes through the same
 * cleaning on the way out. For taps, canTap tells whether a day reacts and toggled computes the
 * next selection; both work only on their arguments, so the caller holds the selection.
 */
#include "features/assembly_plan/widgets/assembly_plan_occupancy_picker.h"

#include "common/widgets/app_popup_presenter.h"
#include "features/assembly_plan/utils/assembly_plan_constants.h"
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"
#include "features/assembly_plan/utils/order_assembly_occupancy.h"
#include "features/assembly_plan/widgets/assembly_kit_date_picker.h"
#include "features/assembly_plan/widgets/assembly_kit_sheet.h"

#include <QDate>
#include <QUrl>

namespace quorvalin {

namespace {

// The key must survive a round trip: 2024-02-30 is no date, and a date in a spelling toDateKey
// would not write is refused too.
bool isReadableDayKey(const QString &key)
{
    const QDate date = QDate::fromString(key, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() && AssemblyPlanDateCodec::toDateKey(date) == key;
}

} // namespace

bool AssemblyPlanOccupancyPicker::canTap(const QStringList &selectedKeys, const QString &key, const QString &firstKey,
                                         const QString &lastKey)
{
    // Text comparison gives day order only because the keys are zero-padded with the year first:
    // 2024-09-30 sorts before 2024-10-01. Both bounds can be tapped.
    if (key < firstKey || key > lastKey)
        return false;
    // A selected day can go only while another stays: one selected day gives false, two give true.
    if (selectedKeys.contains(key))
        return selectedKeys.size() > 1;
    return selectedKeys.size() < AssemblyPlanConstants::kMaxOccupancyDays;
}

QStringList AssemblyPlanOccupancyPicker::toggled(const QStringList &selectedKeys, const QString &key)
{
    // The tap is applied to a copy, so clampPickerKeys has both the old and the new selection to
    // decide between. The date bounds are not looked at here; canTap does that.
    QStringList picked = selectedKeys;
    if (picked.contains(key))
        picked.removeAll(key);
    else
        picked.append(key);
    return OrderAssemblyOccupancy::clampPickerKeys(selectedKeys, picked);
}

QStringList AssemblyPlanOccupancyPicker::readableKeys(const QStringList &keys)
{
    QStringList readable;
    for (const QString &key : keys)
        if (isReadableDayKey(key) && !readable.contains(key))
            readable.append(key);
    readable.sort();
    return readable;
}

QVariantMap AssemblyPlanOccupancyPicker::sheetProperties(const QStringList &keys, const QString &title)
{
    return {{QStringLiteral("title"), title},
            {QStringLiteral("initialKeys"), readableKeys(keys)},
            {QStringLiteral("firstKey"), AssemblyKitDatePicker::businessDayKeyOfLocalDate(AssemblyPlanConstants::kitDatePickerFirstDate)},
            {QStringLiteral("lastKey"), AssemblyKitDatePicker::businessDayKeyOfLocalDate(AssemblyPlanConstants::kitDatePickerLastDate)},
            {QStringLiteral("todayKey"), AssemblyKitDatePicker::businessDayKey(LocalDateTime::now())}};
}

std::optional<QStringList> AssemblyPlanOccupancyPicker::pickedKeysFrom(const QVariant &result)
{
    // The type is checked first because toStringList would also turn a plain string into a list of
    // one.
    if (result.userType() != QMetaType::QStringList && result.userType() != QMetaType::QVariantList)
        return std::nullopt;
    const QStringList keys = readableKeys(result.toStringList());
    if (keys.isEmpty())
        return std::nullopt;
    return keys;
}

AppPopupPresentation *AssemblyPlanOccupancyPicker::present(QQuickItem *context, const QStringList &keys, const QString &title)
{
    return presentAssemblyKitSheet(context, QUrl(kSheetUrl), sheetProperties(keys, title), assemblyKitCalendarSheetOptions());
}

QObject *AssemblyPlanOccupancyPicker::showPicker(QQuickItem *context, const QStringList &keys, const QString &title)
{
    // The lambda borrows this call's arguments by reference, so it must not be kept and run later.
    return AppPopupPresenter::forScript(context, [&]() -> QObject * { return present(context, keys, title); });
}

QCoro::Task<std::optional<QStringList>> showAssemblyPlanOccupancyPicker(QQuickItem *context, QStringList keys, QString title)
{
    AppPopupPresentation *presentation = AssemblyPlanOccupancyPicker::present(context, keys, title);
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    co_return AssemblyPlanOccupancyPicker::pickedKeysFrom(result);
}

} // namespace quorvalin
