#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The plan's display texts for QML, from date keys and plain values. Functions that look texts
// up take the interface locale's name first (AppSettings.locale.name), so that a binding that
// calls them follows a change of language; only the current language is used. A key that is
// not a date gives an empty text.
class AssemblyPlanDisplay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // "Mon" ... "Sun".
    Q_INVOKABLE static QString shortWeekdayLabel(const QString &localeName, const QString &dateKey);
    // The weekday header of the month grid, Monday to Sunday.
    Q_INVOKABLE static QStringList weekdayHeaderLabels(const QString &localeName);
    // "7", "21".
    Q_INVOKABLE static QString dayOfMonthLabel(const QString &dateKey);
    // "12 March Thu".
    Q_INVOKABLE static QString selectedDaySectionTitle(const QString &localeName, const QString &dateKey);
    // "{count} assemblies"; empty below 1.
    Q_INVOKABLE static QString headerCountLabel(const QString &localeName, int count);
    // A day agenda's count, title-cased in the number language ("3 Assemblies"); empty below 1.
    Q_INVOKABLE static QString selectedDayCountLabel(const QString &localeName, const QString &numberLanguage, int count);
    // "Day Closed", or "Day Closed · <note>" for a note that does not repeat the wording.
    Q_INVOKABLE static QString closedDayBanner(const QString &localeName, const QString &note);
    // Saturday or Sunday; false for a key that is not a date.
    Q_INVOKABLE static bool isWeekendDateKey(const QString &dateKey);
};

} // namespace quorvalin
