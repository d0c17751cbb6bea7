#pragma once

#include "common/constants/app_text_style.h"
#include "common/theme/quorvalin_kit_colors.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The kit's type scale from xs3 (8) to xl8 (96), every step in the interface typeface.
class QuorvalinKitTypography {
    Q_GADGET
    QML_VALUE_TYPE(quorvalinKitTypography)
    Q_PROPERTY(quorvalin::AppTextStyle xs3 MEMBER xs3 CONSTANT)
    Q_PROPERTY(quorvalin::AppTextStyle xs2 MEMBER xs2 CONSTANT)
    Q_PROPERTY(quorvalin::AppTextStyle xs MEMBER xs CONSTANT)
    Q_PROPERTY(quorvalin::AppTextStyle sm MEMBER sm CONSTANT)
    Q_PROPERTY(quorvalin::AppTextStyle md MEMBER md CONSTANT)
    Q_PROPERTY(quorvalin::AppTextStyle lg MEMBER lg CONSTANT)
    Q_PROPERTY(quorvalin::AppTextStyle xl MEMBER xl CONSTANT)
    Q_PROPERTY(quorvalin::AppTextStyle xl2 MEMBER xl2 CONSTANT)
    Q_PROPERTY(quorvalin::AppTextStyle xl3 MEMBER xl3 CONSTANT)
    Q_PROPERTY(quorvalin::AppTextStyle xl4 MEMBER xl4 CONSTANT)
    Q_PROPERTY(quorvalin::AppTextStyle xl5 MEMBER xl5 CONSTANT)
    Q_PROPERTY(quorvalin::AppTextStyle xl6 MEMBER xl6 CONSTANT)
    Q_PROPERTY(quorvalin::AppTextStyle xl7 MEMBER xl7 CONSTANT)
    Q_PROPERTY(quorvalin::AppTextStyle xl8 MEMBER xl8 CONSTANT)

public:
    // The desktop scale: in the light appearance the three smallest steps are muted and medium,
    // the larger ones heavier; the dark appearance keeps every step regular in the foreground.
    static QuorvalinKitTypography desktop(const QuorvalinKitColors &colors);

    AppTextStyle xs3;
    AppTextStyle xs2;
    AppTextStyle xs;
    AppTextStyle sm;
    AppTextStyle md;
    AppTextStyle lg;
    AppTextStyle xl;
    AppTextStyle xl2;
    AppTextStyle xl3;
    AppTextStyle xl4;
    AppTextStyle xl5;
    AppTextStyle xl6;
    AppTextStyle xl7;
    AppTextStyle xl8;
};

} // namespace quorvalin
