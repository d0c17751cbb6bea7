/*
 * Hands the header title styles to QML as a read-only value. They are computed once from a
 * palette, so a new palette needs a new build().
 */
#pragma once

#include "common/constants/app_text_style.h"
#include "common/theme/quorvalin_kit_colors.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Title texts of the kit's headers: nested headers 20 / 500, root headers 24 / 600.
class QuorvalinKitHeaderStyle {
    Q_GADGET
    QML_VALUE_TYPE(quorvalinKitHeaderStyle)
    Q_PROPERTY(quorvalin::AppTextStyle nestedTitle MEMBER nestedTitle CONSTANT)
    Q_PROPERTY(quorvalin::AppTextStyle rootTitle MEMBER rootTitle CONSTANT)

public:
    static QuorvalinKitHeaderStyle build(const QuorvalinKitColors &colors);

    // Holds AppTextStyle's defaults until build() runs.
    AppTextStyle nestedTitle;
    AppTextStyle rootTitle;
};

} // namespace quorvalin
