#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// formatOfferDate and formatOfferDateTime for QML; callers pass AppSettings.numberLangCode so
// that their bindings follow it.
class OfferDateFormatQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(OfferDateFormat)
    QML_SINGLETON

public:
    Q_INVOKABLE static QString formatOfferDate(const QDateTime &date, const QString &numberLanguage);
    Q_INVOKABLE static QString formatOfferDateTime(const QDateTime &date, const QString &numberLanguage);
};

} // namespace quorvalin
