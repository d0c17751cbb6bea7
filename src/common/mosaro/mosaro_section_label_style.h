#pragma once

#include "common/constants/app_text_style.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The text style of Mosaro section labels (13 px, medium, textMuted), which other screens reuse
// for their own labels. QML: MosaroSectionLabelStyle.textStyle(isDark).font and .color.
class MosaroSectionLabelStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE static quorvalin::AppTextStyle textStyle(bool isDark);
};

} // namespace quorvalin
