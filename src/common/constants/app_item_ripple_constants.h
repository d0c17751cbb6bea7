#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Hover colours of list items. Stateless; QML calls the same functions on the singleton.
class AppItemRippleConstants : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The colour at opacity 0.08 (dark) or 0.05 (light).
    Q_INVOKABLE static QColor hoverColor(const QColor &color, bool isDark);
    // hoverColor(overlay) painted over the base: opaque when the base is.
    Q_INVOKABLE static QColor hoverFill(const QColor &base, const QColor &overlay, bool isDark);
};

} // namespace quorvalin
