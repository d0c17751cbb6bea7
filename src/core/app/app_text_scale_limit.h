#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvalin {

// The limit on the system's text scale around every page: unset counts as no scaling, and the
// factor stays between 0 and 1.3. QML: AppTextScaleLimit.clampedFactor(requested).
class AppTextScaleLimit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double kMaximum = 1.3;

    static double clamp(std::optional<double> requested);
    // Undefined, null or not a number counts as unset.
    Q_INVOKABLE static double clampedFactor(const QVariant &requested);
};

} // namespace quorvalin
