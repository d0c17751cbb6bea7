#pragma once

#include "common/app_input/app_input_theme.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// QML's door to the input styling: AppInputTheme.resolve(isDark) gives it as a value.
class AppInputThemeResolver : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppInputTheme)
    QML_SINGLETON

public:
    Q_INVOKABLE static quorvalin::AppInputTheme resolve(bool isDark) { return AppInputTheme::resolve(isDark); }
};

} // namespace quorvalin
