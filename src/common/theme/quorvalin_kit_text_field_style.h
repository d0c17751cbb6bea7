/*
 * Groups what a text field needs to paint itself into one read-only value for QML. The field picks
 * the member for its current state; nothing here decides which state wins when, say, a focused
 * field also has an error.
 */
#pragma once

#include "common/constants/app_text_style.h"
#include "common/constants/edge_insets.h"
#include "common/theme/quorvalin_kit_colors.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// How the kit's text fields are painted: fill and outline per state, hint and label texts.
class QuorvalinKitTextFieldStyle {
    // As a gadget it is copied by value and sends no change signals, so a different look means
    // building and assigning a new style.
    Q_GADGET
    QML_VALUE_TYPE(quorvalinKitTextFieldStyle)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor disabledFill MEMBER disabledFill CONSTANT)
    Q_PROPERTY(QColor borderColor MEMBER borderColor CONSTANT)
    Q_PROPERTY(QColor focusedBorderColor MEMBER focusedBorderColor CONSTANT)
    Q_PROPERTY(QColor errorBorderColor MEMBER errorBorderColor CONSTANT)
    Q_PROPERTY(QColor disabledBorderColor MEMBER disabledBorderColor CONSTANT)
    Q_PROPERTY(double borderWidth MEMBER borderWidth CONSTANT)
    Q_PROPERTY(double radius MEMBER radius CONSTANT)
    Q_PROPERTY(quorvalin::AppTextStyle hintStyle MEMBER hintStyle CONSTANT)
    Q_PROPERTY(quorvalin::AppTextStyle labelStyle MEMBER labelStyle CONSTANT)
    Q_PROPERTY(quorvalin::EdgeInsets labelPadding MEMBER labelPadding CONSTANT)

public:
    // baseTextStyle: the kit's body step, whose size the hint keeps.
    static QuorvalinKitTextFieldStyle build(const QuorvalinKitColors &colors, const AppTextStyle &baseTextStyle,
                                            double borderWidth, double disabledOpacity);

    // Only the disabled state has its own fill; focus and error differ from the normal state in
    // the outline alone.
    QColor fill;
    QColor disabledFill;
    QColor borderColor;
    QColor focusedBorderColor;
    QColor errorBorderColor;
    QColor disabledBorderColor;
    // These two defaults matter only for a style made without build(), which overwrites both.
    double borderWidth = 1;
    double radius = 12;
    // The hint and label colours are fixed inside these styles when build() runs, so they do not
    // follow a later palette change.
    AppTextStyle hintStyle;
    AppTextStyle labelStyle;
    EdgeInsets labelPadding;
};

} // namespace quorvalin
