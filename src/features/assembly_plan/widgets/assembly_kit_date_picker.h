#pragma once

#include "common/utils/local_date_time.h"
#include "common/widgets/app_popup_presentation.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

namespace quorvalin {

// The single-day calendar of the assembly plan. Days are business days (the plan's calendar);
// the sheet speaks in date keys "YYYY-MM-DD" and the picked day comes back as a local date with
// the key's own year, month and day.
//   auto picking = showAssemblyKitDatePicker(item, plannedDate, title);
//   const std::optional<QDate> day = co_await picking;
class AssemblyKitDatePicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    inline static const QString kSheetUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/assembly_plan/widgets/AssemblyKitDatePickerSheet.qml");

    explicit AssemblyKitDatePicker(QObject *parent = nullptr) : QObject(parent) {}

    // The business day of an instant, as a key.
    static QString businessDayKey(const LocalDateTime &instant);
    // The key of a local date's business day (the instant of its local midnight).
    static QString businessDayKeyOfLocalDate(const QDate &date);
    // What the sheet opens with: the initial day (moved inside the bounds), the bounds and today.
    static QVariantMap sheetProperties(const LocalDateTime &initialDate, const QString &title, const QDate &firstDate,
                                       const QDate &lastDate);
    // The picked day from what the sheet closed with: its key's own calendar fields.
    static std::optional<QDate> pickedDateFrom(const QVariant &result);
    static AppPopupPresentation *present(QQuickItem *context, const LocalDateTime &initialDate, const QString &title,
                                        const QDate &firstDate, const QDate &lastDate);

    // For QML callers (the gallery, tests): the sheet with the default bounds.
    Q_INVOKABLE QObject *showPicker(QQuickItem *context, const QDateTime &initialDate, const QString &title);
    // The key of a key shifted by whole months (1 = next month), for the calendar's paging.
    Q_INVOKABLE static QString addMonthsToKey(const QString &key, int months);
    // "March 2025" in the interface language.
    Q_INVOKABLE static QString monthTitle(const QString &key, const QLocale &locale);
    // The interface language's locale for the calendar, with weeks from Monday as on the plan
    // (English would start them on Sunday).
    Q_INVOKABLE static QLocale calendarLocale(const QLocale &locale);
};

// Opens the picker on the business day of initialDate; the picked day, or none when dismissed.
// Without bounds the calendar runs from 1 January 2000 to 1 January 2100.
QCoro::Task<std::optional<QDate>> showAssemblyKitDatePicker(QQuickItem *context, LocalDateTime initialDate, QString title,
                                                             std::optional<QDate> firstDate = std::nullopt,
                                                             std::optional<QDate> lastDate = std::nullopt);

} // namespace quorvalin
