#pragma once

#include "common/app_input/app_text_input_formatter.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// A decimal number with an optional leading minus, typed in the number language's style: either
// "," or "." becomes decimalSeparator, the digits before and after it are capped, and everything
// else is dropped. Dash look-alikes (minus sign, en dash, small hyphen-minus, maqaf) count as "-".
class SignedLocaleDecimalInputFormatter : public QObject, public AppTextInputFormatter {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(quorvalin::AppTextInputFormatter)
    Q_PROPERTY(QString decimalSeparator READ decimalSeparator WRITE setDecimalSeparator NOTIFY changed)
    Q_PROPERTY(int maxIntegerDigits READ maxIntegerDigits WRITE setMaxIntegerDigits NOTIFY changed)
    Q_PROPERTY(int maxFractionDigits READ maxFractionDigits WRITE setMaxFractionDigits NOTIFY changed)

public:
    explicit SignedLocaleDecimalInputFormatter(QObject *parent = nullptr);
    SignedLocaleDecimalInputFormatter(QString decimalSeparator, int maxIntegerDigits, int maxFractionDigits,
                                      QObject *parent = nullptr);

    TextEditValue formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) const override;

    const QString &decimalSeparator() const { return m_decimalSeparator; }
    void setDecimalSeparator(const QString &separator);
    int maxIntegerDigits() const { return m_maxIntegerDigits; }
    void setMaxIntegerDigits(int digits);
    int maxFractionDigits() const { return m_maxFractionDigits; }
    void setMaxFractionDigits(int digits);

Q_SIGNALS:
    void changed();

private:
    QString m_decimalSeparator = QStringLiteral(",");
    int m_maxIntegerDigits = 2;
    int m_maxFractionDigits = 2;
};

} // namespace quorvalin
