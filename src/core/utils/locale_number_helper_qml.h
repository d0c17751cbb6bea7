#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// LocaleNumberHelper for QML, with the same arguments as in C++: the number language comes
// first, and screens pass AppSettings.numberLangCode, so the binding follows it:
// LocaleNumberHelper.format(AppSettings.numberLangCode, total, 2).
class LocaleNumberHelperQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LocaleNumberHelper)
    QML_SINGLETON

public:
    Q_INVOKABLE static QString format(const QString &numberLanguage, double value);
    // A negative count of decimals is taken as none.
    Q_INVOKABLE static QString format(const QString &numberLanguage, double value, int fractionDigits);
    Q_INVOKABLE static QString formatPercentage(const QString &formattedNumber, const QString &numberLanguage);
    // The number, or null for text that is no number in that style.
    Q_INVOKABLE static QVariant tryParse(const QString &text, const QString &numberLanguage);
};

} // namespace quorvalin
