#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The typefaces of the accessibility page, in their order, and choosing one.
class SettingsFontChoices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // [{ name: "system", labelKey: "accessibility_font_system" }, ...]
    Q_INVOKABLE static QVariantList choices();
    // Applies the typeface to the whole interface at once and stores it; an unknown name does nothing.
    Q_INVOKABLE static void choose(const QString &name);
    // The text key of a typeface's label ("robotoSlab" gives "accessibility_font_roboto_slab").
    static QString labelKeyOf(const QString &name);
};

} // namespace quorvalin
