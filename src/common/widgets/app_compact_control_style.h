#pragma once

#include "common/constants/app_icon_popup_menu_constants.h"
#include "common/theme/quorvalin_kit_theme_data.h"
#include "common/widgets/app_button_style.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The outline of compact controls (buttons lower than 44, small toggles): radius 10, the kit's
// border colour and width, content padded 16 left and right only. Stateless.
class AppCompactControlStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double borderRadius READ borderRadius CONSTANT)

public:
    // The same radius as the icon popup menu's face.
    static constexpr double kBorderRadius = AppIconPopupMenuConstants::kActionBorderRadius;
    static constexpr double kHorizontalPadding = 16;

    static double borderRadius() { return kBorderRadius; }
    Q_INVOKABLE static quorvalin::AppButtonStyle outlineShape(const quorvalin::AppButtonStyle &style,
                                                              const quorvalin::QuorvalinKitThemeData &theme);
    // The outline shape with the content held between minHeight and maxHeight.
    Q_INVOKABLE static quorvalin::AppButtonStyle outline(const quorvalin::AppButtonStyle &style, double minHeight,
                                                         double maxHeight,
                                                         const quorvalin::QuorvalinKitThemeData &theme);
};

} // namespace quorvalin
