#pragma once

#include "common/app_input/app_text_input_formatter.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The quantity field takes the digits 0-9 and nothing else: an edit that brings in any other
// character, or more than the card's digit limit, is refused and the field keeps its text.
class CreateOfferQuantityInputFormatter : public QObject, public AppTextInputFormatter {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(quorvalin::AppTextInputFormatter)

public:
    explicit CreateOfferQuantityInputFormatter(QObject *parent = nullptr) : QObject(parent) {}

    TextEditValue formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) const override;
};

} // namespace quorvalin
