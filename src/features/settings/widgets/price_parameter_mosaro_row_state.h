#pragma once

#include "common/app_input/text_field_controller.h"
#include "features/calculator/models/price_currency.h"

#include <QObject>
#include <QProperty>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

class AppSettings;

// The state of one price parameter row while it lives: the value text in the device's number
// language and the chosen currency, both taken from the parameter once. Every text or currency
// change reports the value as read (0 when it does not read), the currency and whether the value
// is a number of 0 or more. A change of the number language rewrites a readable text in the new
// style; a text that does not read stays as typed.
class PriceParameterMosaroRowState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TextFieldController *controller READ controller CONSTANT)
    // "TL", "USD" or "EUR".
    Q_PROPERTY(QString currencyCode READ currencyCode NOTIFY currencyChanged)
    Q_PROPERTY(QString numberLang READ numberLang NOTIFY numberLangChanged)

public:
    // On AppSettings::instance().
    explicit PriceParameterMosaroRowState(QObject *parent = nullptr);
    explicit PriceParameterMosaroRowState(AppSettings &settings, QObject *parent = nullptr);

    TextFieldController *controller() const { return m_controller; }
    PriceCurrency currency() const { return m_currency; }
    QString currencyCode() const { return priceCurrencyDisplayCode(m_currency); }
    QString numberLang() const { return m_numberLang; }

    // The parameter's value and currency (its display code); reports nothing.
    Q_INVOKABLE void start(double value, const QString &currencyCode);
    void start(double value, PriceCurrency currency);
    // A text edit: stored, then reported.
    Q_INVOKABLE void editText(const QString &text);
    // A currency other than the current one is taken and reported; the same one changes nothing.
    Q_INVOKABLE void chooseCurrency(const QString &currencyCode);
    // The field's check: the message key, or null when the text is a number of 0 or more.
    Q_INVOKABLE QVariant validate(const QString &text) const;

Q_SIGNALS:
    void currencyChanged();
    void numberLangChanged();
    void changed(double value, const QString &currencyCode, bool isValid);

private:
    void update();
    void followNumberLang();

    AppSettings &m_settings;
    TextFieldController *m_controller;
    PriceCurrency m_currency = PriceCurrency::Tl;
    QString m_numberLang;
    QPropertyNotifier m_localeCleanup;
};

} // namespace quorvalin
