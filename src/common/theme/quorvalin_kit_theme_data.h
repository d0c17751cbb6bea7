#pragma once

#include "common/theme/quorvalin_kit_colors.h"
#include "common/theme/quorvalin_kit_header_style.h"
#include "common/theme/quorvalin_kit_item_style.h"
#include "common/theme/quorvalin_kit_text_field_style.h"
#include "common/theme/quorvalin_kit_typography.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Everything the kit's controls read for one appearance: colour roles, type scale, corner radii,
// focus outline, the header, text-field and item styles, the touch flag and a diagnostic label.
class QuorvalinKitThemeData {
    Q_GADGET
    QML_VALUE_TYPE(quorvalinKitThemeData)
    Q_PROPERTY(quorvalin::QuorvalinKitColors colors MEMBER colors CONSTANT)
    Q_PROPERTY(quorvalin::QuorvalinKitTypography typography MEMBER typography CONSTANT)
    // The kit's nine corner radii, fourth and fifth set to the card radius.
    Q_PROPERTY(QList<double> radii MEMBER radii CONSTANT)
    Q_PROPERTY(double radius MEMBER radius CONSTANT)
    Q_PROPERTY(double buttonRadius MEMBER buttonRadius CONSTANT)
    Q_PROPERTY(double inputRadius MEMBER inputRadius CONSTANT)
    Q_PROPERTY(double borderWidth MEMBER borderWidth CONSTANT)
    Q_PROPERTY(QColor focusOutlineColor MEMBER focusOutlineColor CONSTANT)
    Q_PROPERTY(double focusOutlineWidth MEMBER focusOutlineWidth CONSTANT)
    Q_PROPERTY(double focusOutlineSpacing MEMBER focusOutlineSpacing CONSTANT)
    Q_PROPERTY(double hoverLighten MEMBER hoverLighten CONSTANT)
    Q_PROPERTY(double hoverDarken MEMBER hoverDarken CONSTANT)
    Q_PROPERTY(double disabledOpacity MEMBER disabledOpacity CONSTANT)
    Q_PROPERTY(quorvalin::QuorvalinKitHeaderStyle headerStyle MEMBER headerStyle CONSTANT)
    Q_PROPERTY(quorvalin::QuorvalinKitTextFieldStyle textFieldStyle MEMBER textFieldStyle CONSTANT)
    Q_PROPERTY(quorvalin::QuorvalinKitItemStyle itemStyle MEMBER itemStyle CONSTANT)
    Q_PROPERTY(bool isTouch MEMBER isTouch CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)

public:
    QuorvalinKitColors colors;
    QuorvalinKitTypography typography;
    QList<double> radii;
    // The fourth radius step of each style: base (card), buttons, text fields.
    double radius = 18;
    double buttonRadius = 14;
    double inputRadius = 12;
    double borderWidth = 1;
    QColor focusOutlineColor;
    double focusOutlineWidth = 1;
    double focusOutlineSpacing = 3;
    double hoverLighten = 0.075;
    double hoverDarken = 0.05;
    double disabledOpacity = 0.5;
    QuorvalinKitHeaderStyle headerStyle;
    QuorvalinKitTextFieldStyle textFieldStyle;
    QuorvalinKitItemStyle itemStyle;
    bool isTouch = false;
    QString label;
};

} // namespace quorvalin
