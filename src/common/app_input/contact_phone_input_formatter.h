#pragma once

#include "common/app_input/app_text_input_formatter.h"
#include "common/utils/contact_phone_number.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace quorvalin {

// Formats the national number of a phone field while it is typed, for `country`. A pasted
// international number ("+49 30 123456") is reported through onInternationalNumber (and the
// internationalNumber signal), and its national form replaces the text; the phone field then
// switches its country. Anything else goes through ContactPhoneNumber::formatPartialNationalInput.
// The caret always ends at the end of the result.
// The phone field keeps one formatter for its life and updates `country` in place.
class ContactPhoneInputFormatter : public QObject, public AppTextInputFormatter {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(quorvalin::AppTextInputFormatter)
    Q_PROPERTY(QString country READ country WRITE setCountry NOTIFY countryChanged)

public:
    explicit ContactPhoneInputFormatter(QObject *parent = nullptr);

    TextEditValue formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) const override;

    const QString &country() const { return m_country; }
    void setCountry(const QString &country);

    // C++ owners' receiver of pasted international numbers (QML owners use the signal).
    std::function<void(const ParsedContactPhone &)> onInternationalNumber;

Q_SIGNALS:
    void countryChanged();
    // A pasted international number: its country and national number (digits).
    void internationalNumber(const QString &country, const QString &nationalNumber) const;

private:
    QString m_country = ContactPhoneCountryOrder::kDefaultCountry;
};

} // namespace quorvalin
