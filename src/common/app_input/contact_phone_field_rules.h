#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// What ContactPhoneField and its country picker compute, for QML.
class ContactPhoneFieldRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ContactPhoneFieldRules(QObject *parent = nullptr) : QObject(parent) {}

    // "+" and the calling code ("+90").
    Q_INVOKABLE static QString dialText(const QString &country);
    // The country's shown name in the interface language of languageLocaleName.
    Q_INVOKABLE static QString countryName(const QString &country, const QString &languageLocaleName);
    // The field's text after the country changed to country: the national form of the number it
    // reads as for that country, or the text unchanged when it reads as none.
    Q_INVOKABLE static QString textForCountry(const QString &text, const QString &country);
    // The picker's list for a query (ContactPhoneCountrySearch::filteredCountries), names in the
    // interface language of languageLocaleName.
    Q_INVOKABLE static QStringList filteredCountries(const QString &query, const QString &deviceLocaleName,
                                                     const QString &languageLocaleName);
};

} // namespace quorvalin
