/*
 * Opens the single-day calendar sheet and converts between instants, local dates and the date keys
 * the sheet works with. On the way in, sheetProperties turns the initial day and the bounds into
 * business-day keys; on the way out, pickedDateFrom turns the closing value into a date. QML
 * enters through showPicker and C++ awaits showAssemblyKitDatePicker, and both open the sheet
 * through present. The paging and title helpers keep no state and work from the key they are
 * given.
 */
#include "features/assembly_plan/widgets/assembly_kit_date_picker.h"

#include "common/widgets/app_popup_presenter.h"
#include "features/assembly_plan/utils/assembly_plan_constants.h"
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"
#include "features/assembly_plan/widgets/assembly_kit_sheet.h"

#include <QLocale>
#include <QUrl>

namespace quorvalin {

namespace {

// Shared by parsing and printing, so a key made by addMonthsToKey can be read back.
const QString kPickerKeyFormat = QStringLiteral("yyyy-MM-dd");

QDate pickerDateOfKey(const QString &key)
{
    // Text that does not fit the format gives an invalid QDate, which the callers test with
    // isValid().
    return QDate::fromString(key, kPickerKeyFormat);
}

} // namespace

QString AssemblyKitDatePicker::businessDayKey(const LocalDateTime &instant)
{
    return AssemblyPlanDateCodec::dateKeyFromUtc(instant);
}

QString AssemblyKitDatePicker::businessDayKeyOfLocalDate(const QDate &date)
{
    return businessDayKey(LocalDateTime::fromQDateTime(date.startOfDay()));
}

QVariantMap AssemblyKitDatePicker::sheetProperties(const LocalDateTime &initialDate, const QString &title, const QDate &firstDate,
                                                   const QDate &lastDate)
{
    const QString firstKey = businessDayKeyOfLocalDate(firstDate);
    const QString lastKey = businessDayKeyOfLocalDate(lastDate);
    QString initialKey = businessDayKey(initialDate);
    // Text comparison is enough because YYYY-MM-DD sorts in date order: an initial 2025-03-01 with
    // a first day of 2025-03-10 opens on the 10th. The upper bound is applied second, so it wins
    // if the bounds are reversed.
    if (initialKey < firstKey)
        initialKey = firstKey;
    if (initialKey > lastKey)
        initialKey = lastKey;
    return {{QStringLiteral("title"), title},
            {QStringLiteral("initialKey"), initialKey},
            {QStringLiteral("firstKey"), firstKey},
            {QStringLiteral("lastKey"), lastKey},
            {QStringLiteral("todayKey"), businessDayKey(LocalDateTime::now())}};
}

std::optional<QDate> AssemblyKitDatePicker::pickedDateFrom(const QVariant &result)
{
    // A dismissed sheet leaves an invalid variant, whose type is not a string, so it ends here as
    // no date.
    if (result.userType() != QMetaType::QString)
        return std::nullopt;
    const QDate date = pickerDateOfKey(result.toString());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

AppPopupPresentation *AssemblyKitDatePicker::present(QQuickItem *context, const LocalDateTime &initialDate, const QString &title,
                                                     const QDate &firstDate, const QDate &lastDate)
{
    return presentAssemblyKitSheet(context, QUrl(kSheetUrl), sheetProperties(initialDate, title, firstDate, lastDate),
                                   assemblyKitCalendarSheetOptions());
}

QObject *AssemblyKitDatePicker::showPicker(QQuickItem *context, const QDateTime &initialDate, const QString &title)
{
    // The lambda captures the parameters by reference, so it has to run before showPicker returns.
    return AppPopupPresenter::forScript(context, [&]() -> QObject * {
        return present(context, LocalDateTime::fromQDateTime(initialDate), title, AssemblyPlanConstants::kitDatePickerFirstDate,
                       AssemblyPlanConstants::kitDatePickerLastDate);
    });
}

QString AssemblyKitDatePicker::addMonthsToKey(const QString &key, int months)
{
    const QDate date = pickerDateOfKey(key);
    // An unreadable key comes back unchanged, which leaves the calendar on the page it shows.
    if (!date.isValid())
        return key;
    // QDate::addMonths settles on the month's last day when the day does not exist there:
    // 2025-01-31 plus one month is 2025-02-28.
    return date.addMonths(months).toString(kPickerKeyFormat);
}

QLocale AssemblyKitDatePicker::calendarLocale(const QLocale &locale)
{
    // English names from a country whose weeks start on Monday; Turkish and German ones already do.
    if (locale.firstDayOfWeek() != Qt::Monday && locale.language() == QLocale::English)
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    // Reached by locales that already start on Monday and by languages other than English, which
    // keep their own first day.
    return locale;
}

QString AssemblyKitDatePicker::monthTitle(const QString &key, const QLocale &locale)
{
    const QDate date = pickerDateOfKey(key);
    if (!date.isValid())
        return {};
    // The standalone form is the one for a month named without a day, which some languages spell
    // differently. The year is printed as plain digits, without the locale's group separator.
    return locale.standaloneMonthName(date.month()) + QLatin1Char(' ') + QString::number(date.year());
}

QCoro::Task<std::optional<QDate>> showAssemblyKitDatePicker(QQuickItem *context, LocalDateTime initialDate, QString title,
                                                             std::optional<QDate> firstDate, std::optional<QDate> lastDate)
{
    // Each bound falls back on its own, so a caller may give only one of them.
    AppPopupPresentation *presentation =
        AssemblyKitDatePicker::present(context, initialDate, title, firstDate.value_or(AssemblyPlanConstants::kitDatePickerFirstDate),
                                       lastDate.value_or(AssemblyPlanConstants::kitDatePickerLastDate));
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    co_return AssemblyKitDatePicker::pickedDateFrom(result);
}

} // namespace quorvalin
