#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The colours of the Mosaro buttons by state. A disabled primary button stays opaque: its accent
// and its content are blended at half strength over what lies under them, so nothing behind the
// button shows through. Stateless; QML calls the same functions on the singleton.
class MosaroButtonColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // `top` at `opacity` painted over the opaque `under`: an opaque colour.
    static QColor composited(const QColor &top, double opacity, const QColor &under);

    // accent; disabled: accent at 50 % over card.
    Q_INVOKABLE static QColor primaryBackground(bool isDark, bool enabled);
    // white; disabled: white at 50 % over the disabled background.
    Q_INVOKABLE static QColor primaryContent(bool isDark, bool enabled);
    // accent, or textHint when the button has no tap action (busy keeps the accent).
    Q_INVOKABLE static QColor secondaryLabel(bool isDark, bool hasAction);
    // danger when enabled, borderStrong when not.
    Q_INVOKABLE static QColor destructiveBorder(bool isDark, bool enabled);
    // Icon and label: danger when enabled, textHint when not.
    Q_INVOKABLE static QColor destructiveContent(bool isDark, bool enabled);
};

} // namespace quorvalin
