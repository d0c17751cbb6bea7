#pragma once

#include "common/theme/quorvalin_kit_theme_data.h"
#include "common/widgets/app_button_style.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The look of the button family per kind and state, from the kit theme of one appearance.
// Stateless; the QML buttons call resolve() in a binding with their theme and state.
class AppButtonStyles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Kind {
        // Accent fill, white content.
        Primary,
        // Transparent fill, kit border, foreground content.
        Outline,
        // Outline in the kit's destructive colour.
        DestructiveOutline,
    };
    Q_ENUM(Kind)

    // Outline buttons lower than this take the compact outline.
    static constexpr double kStandardHeight = 44;

    // height matters for Outline only: the button's minimum height, or its exact height below 44.
    Q_INVOKABLE static quorvalin::AppButtonStyle resolve(quorvalin::AppButtonStyles::Kind kind,
                                                         const quorvalin::QuorvalinKitThemeData &theme,
                                                         bool enabled, bool hovered,
                                                         double height = kStandardHeight);
    // The spinner of the loading forms: white on the accent fill, the kit foreground on the
    // outline, the destructive action colour on the destructive outline.
    Q_INVOKABLE static QColor spinnerColor(quorvalin::AppButtonStyles::Kind kind,
                                           const quorvalin::QuorvalinKitThemeData &theme);
};

} // namespace quorvalin
