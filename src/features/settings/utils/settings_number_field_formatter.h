#pragma once

#include "common/app_input/app_text_input_formatter.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The settings number field's edits, typed or pasted, keep only what SettingsNumberFieldFilter
// lets through; the caret and the selection stay beside the characters they were beside.
class SettingsNumberFieldFormatter : public QObject, public AppTextInputFormatter {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(quorvalin::AppTextInputFormatter)

public:
    explicit SettingsNumberFieldFormatter(QObject *parent = nullptr) : QObject(parent) {}

    TextEditValue formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) const override;
};

} // namespace quorvalin
