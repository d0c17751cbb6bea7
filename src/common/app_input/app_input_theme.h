#pragma once

#include "common/constants/app_text_style.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The resolved input styling of one brightness: typed text 15 px regular in the primary text
// colour, the hint style at 15 px, and the error colour (#DC2626 in both brightnesses) that
// validation footers also draw in. QML: AppInputTheme.resolve(isDark).errorColor.
class AppInputTheme {
    Q_GADGET
    QML_VALUE_TYPE(appInputTheme)
    Q_PROPERTY(quorvalin::AppTextStyle textStyle MEMBER textStyle CONSTANT)
    Q_PROPERTY(quorvalin::AppTextStyle hintStyle MEMBER hintStyle CONSTANT)
    Q_PROPERTY(QColor errorColor MEMBER errorColor CONSTANT)

public:
    static constexpr double kTextSize = 15;
    static constexpr int kTextWeight = 400;

    static AppInputTheme resolve(bool isDark);

    AppTextStyle textStyle;
    AppTextStyle hintStyle;
    QColor errorColor;

    bool operator==(const AppInputTheme &) const = default;
};

} // namespace quorvalin
