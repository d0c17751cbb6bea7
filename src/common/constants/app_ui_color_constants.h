#pragma once

#include "common/constants/border_side.h"
#include "common/constants/box_decoration.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Text, action and state colours by role, a few derived colours and the card decoration.
// Stateless; QML calls the same functions on the singleton (AppUiColorConstants.textHint(isDark)).
class AppUiColorConstants : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The fixed corner radii: cards and item groups, buttons, inputs, compact controls.
    static constexpr double kCardRadius = 18;
    static constexpr double kButtonRadius = 14;
    static constexpr double kInputRadius = 12;
    static constexpr double kCompactRadius = 10;

    Q_INVOKABLE static QColor textPrimary(bool isDark);
    Q_INVOKABLE static QColor textMuted(bool isDark);
    Q_INVOKABLE static QColor textHint(bool isDark);
    Q_INVOKABLE static QColor actionBg(bool isDark);
    Q_INVOKABLE static QColor destructiveAction(bool isDark);
    Q_INVOKABLE static QColor groupedListDivider(bool isDark);
    Q_INVOKABLE static QColor segmentUnselectedBg(bool isDark);
    // The muted text colour at opacity 0.82 (dark) or 0.78 (light).
    Q_INVOKABLE static QColor navInactiveFg(bool isDark);
    Q_INVOKABLE static QColor primaryButtonDisabledFg(bool isDark);
    Q_INVOKABLE static QColor primaryButtonDisabledBg(bool isDark);
    // A solid 0.5 line in the fixed card border colour.
    Q_INVOKABLE static quorvalin::BorderSide cardBorderSide(bool isDark);
    Q_INVOKABLE static quorvalin::BoxDecoration cardDecoration(bool isDark, bool withBorder = true);
};

} // namespace quorvalin
