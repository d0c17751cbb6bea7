#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// What the settings number fields let through while typing or pasting; every other character
// is dropped. QML: SettingsNumberFieldFilter.filter(text).
class SettingsNumberFieldFilter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The labelled number field: ASCII digits, "." and "," (either may be the decimal
    // separator) and white space; no signs, letters or other digits.
    Q_INVOKABLE static QString filter(const QString &text);
    // A whole-number field such as a port: ASCII digits only.
    Q_INVOKABLE static QString digitsOnly(const QString &text);
};

} // namespace quorvalin
