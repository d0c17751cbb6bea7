#pragma once

#include "common/constants/box_decoration.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Page and card surfaces of an appearance. Stateless; QML calls the same functions on the
// singleton (AppSurfaceColors.card(isDark)).
class AppSurfaceColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE static QColor scaffold(bool isDark);
    Q_INVOKABLE static QColor card(bool isDark);
    // The surfaces of sheets and of dialogs: the sheetSurface and dialogSurface tokens drawn
    // opaque. Only the scrim behind a panel lets the page show through; a panel whose surface
    // let the page's text shine through its own would be hard to read.
    Q_INVOKABLE static QColor sheet(bool isDark);
    Q_INVOKABLE static QColor dialog(bool isDark);
    // The page background: scaffold fill, no border, square corners.
    Q_INVOKABLE static quorvalin::BoxDecoration pageDecoration(bool isDark);
};

} // namespace quorvalin
