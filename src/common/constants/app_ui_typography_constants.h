#pragma once

#include "common/constants/app_text_style.h"
#include "core/utils/app_ui_font_choice.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvalin {

// The interface typeface as family names, and the text styles many screens share. Every family
// follows AppUiFontSelection's effective choice; the QML properties notify when it changes.
class AppUiTypographyConstants : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString platformFontFamily READ platformFontFamily NOTIFY fontChanged)
    Q_PROPERTY(QString kitFontFamily READ kitFontFamily NOTIFY fontChanged)
    // Empty for the system choice: the platform theme keeps its default family.
    Q_PROPERTY(QString materialThemeFontFamily READ materialThemeFontFamilyOrEmpty NOTIFY fontChanged)
    Q_PROPERTY(quorvalin::AppTextStyle buttonLabel READ buttonLabel NOTIFY fontChanged)

public:
    AppUiTypographyConstants();

    // The family of the system choice: the desktop's general interface font.
    static QString systemFontFamily();
    // The text-style family of a choice.
    static QString textStyleFamily(AppUiFontChoice choice);

    // The size is accepted so a family could follow the optical size; here it never does.
    Q_INVOKABLE static QString platformFontFamilyForSize(double size);
    static QString platformFontFamily();
    static QString kitFontFamily();
    // None for the system choice.
    static std::optional<QString> materialThemeFontFamily();
    static QString materialThemeFontFamilyOrEmpty();
    // The family of the given choice, whatever the effective one is.
    static QString previewFontFamily(AppUiFontChoice choice);
    // The same by stored name; an unknown name gives the system family.
    Q_INVOKABLE static QString previewFontFamily(const QString &choiceName);

    // Button labels: 16, medium, -0.3; the button supplies the colour.
    static AppTextStyle buttonLabel();
    // Input hints: the hint colour, light weight, -0.3. A QML binding that calls it does not
    // follow a new typeface; the kit's textFieldStyle.hintStyle does.
    Q_INVOKABLE static quorvalin::AppTextStyle inputHintStyle(bool isDark, double fontSize = 15);

Q_SIGNALS:
    void fontChanged();
};

} // namespace quorvalin
