#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The offer settings card's rules for QML: the quantity check, the limits of the quantity and
// notes inputs and the VAT switch's label.
class CreateOfferSettingsCardRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int quantityMaxDigits READ quantityMaxDigitsValue CONSTANT)
    Q_PROPERTY(int specialNotesMaxLength READ specialNotesMaxLengthValue CONSTANT)

public:
    static constexpr int quantityMaxDigits = 3;
    static constexpr int minQuantity = 1;
    static constexpr int specialNotesMaxLength = 300;

    explicit CreateOfferSettingsCardRules(QObject *parent = nullptr) : QObject(parent) {}

    int quantityMaxDigitsValue() const { return quantityMaxDigits; }
    int specialNotesMaxLengthValue() const { return specialNotesMaxLength; }

    // "required_field" for a blank text, "invalid_value" for anything but a whole number from 1
    // to 999, else "" (a form validator turns "" into null).
    Q_INVOKABLE static QString quantityError(const QString &text);
    // "create_offer_vat_included" while the switch is on, else "create_offer_vat_excluded".
    Q_INVOKABLE static QString vatSwitchLabelKey(bool vatIncluded);
};

} // namespace quorvalin
