#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// CurrencyFormatter for QML: money as 1.234,50 in every language (the caller appends " TL").
class CurrencyFormatterQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CurrencyFormatter)
    QML_SINGLETON

public:
    Q_INVOKABLE static QString format(double value);
};

} // namespace quorvalin
