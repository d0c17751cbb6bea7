#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The reasons members type for a discount request and for its rejection: trimmed, not empty,
// at most DiscountRequestPolicy::maxReasonLength characters.
//   QML: DiscountRequestReasonValidation.isAcceptable(text)
class DiscountRequestReasonValidation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int maxLength READ maxLength CONSTANT)

public:
    explicit DiscountRequestReasonValidation(QObject *parent = nullptr) : QObject(parent) {}

    // The trimmed text is not empty; the length limit is the callers'.
    Q_INVOKABLE static bool hasValidContent(const QString &text);
    // Valid content and a trimmed length within the limit.
    Q_INVOKABLE static bool isAcceptable(const QString &text);
    static int maxLength();
};

} // namespace quorvalin
