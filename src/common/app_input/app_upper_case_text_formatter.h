#pragma once

#include "common/app_input/app_text_input_formatter.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Every letter upper case, the same in every language: a lower-case i becomes the plain capital
// I, never the dotted capital of Turkish casing. The caret stays where it was.
class AppUpperCaseTextFormatter : public QObject, public AppTextInputFormatter {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(quorvalin::AppTextInputFormatter)

public:
    explicit AppUpperCaseTextFormatter(QObject *parent = nullptr) : QObject(parent) {}

    TextEditValue formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) const override;

    // A text area's formatters: formatters, with this one appended when every letter is to be
    // upper case and the list holds no upper-case formatter yet.
    Q_INVOKABLE QList<QObject *> appendedWhenNeeded(const QList<QObject *> &formatters,
                                                    bool capitalizeCharacters);
};

} // namespace quorvalin
