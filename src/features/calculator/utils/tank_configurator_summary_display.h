#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The texts of the configurator's summary and price figures. Numbers are written in the number
// language ("tr", "de" or "en"); labels come translated from the caller, so that QML bindings
// follow the interface language. QML calls the same functions on the singleton.
class TankConfiguratorSummaryDisplay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TankConfiguratorSummaryDisplay(QObject *parent = nullptr) : QObject(parent) {}

    // The volume with 2 decimals.
    Q_INVOKABLE static QString volumeText(const QString &numberLanguage, double volumeM3);
    // The volume in litres, whole.
    Q_INVOKABLE static QString litresText(const QString &numberLanguage, double volumeM3);
    // "2.50 × 2.00 × 2.00 m": length, width and height in metres with 2 decimals.
    Q_INVOKABLE static QString dimensionsText(const QString &numberLanguage, double lengthCm, double widthCm, double heightCm);
    // The price with 2 decimals, a blank and the currency code.
    Q_INVOKABLE static QString amountText(const QString &numberLanguage, double price, const QString &currencyCode);
    // The VAT percent rounded to a whole number, plain digits in every language.
    Q_INVOKABLE static QString vatRateText(double kdvRate);
    // The including-VAT label: "{rate}" of the translated text replaced by vatRateText.
    Q_INVOKABLE static QString vatLabel(const QString &translatedTemplate, double kdvRate);
    // The warning banner's text: the messages one per line and, when appending, a blank and the
    // price-calculation error after the last (the error alone without messages).
    Q_INVOKABLE static QString warningBannerText(const QStringList &messages, bool appendPriceCalculationError,
                                                 const QString &priceCalculationError);
    // The text key of the material.
    Q_INVOKABLE static QString materialKey(bool isStainless);
    // The text key of the configurator's primary button: the revision request in revision mode,
    // else the price and quote page.
    Q_INVOKABLE static QString primaryActionLabelKey(bool revisionMode);
};

// The primary button's text in the interface language.
QString mosaroPrimaryActionLabel(bool revisionMode);

} // namespace quorvalin
