#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvalin {

// The texts of a price parameter row: the parameter's name and the unit its price is for.
class PriceParameterRowLabels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "bom_item_<key>" translated; the stored name when the table has no text for it.
    Q_INVOKABLE static QString displayName(const QString &key, const QString &storedName);
    // The unit's text key "unit_<unit>" translated (the unit text with Turkish letters made plain
    // and blanks made "_"), the unit text itself without a translation, nothing for an unknown key.
    static std::optional<QString> unitLabel(const QString &key);
    // unitLabel for QML: "" for none.
    Q_INVOKABLE static QString unitLabelText(const QString &key);
    // The fixed unit text of a key ("kg", "takım", ...), nothing for an unknown key.
    static std::optional<QString> unitText(const QString &key);
    // For QML bindings, which translate through LabelTranslation.translate to follow the
    // language: the unit's text key and the unit text, "" for an unknown key.
    Q_INVOKABLE static QString unitTextKey(const QString &key);
    Q_INVOKABLE static QString unitTextOf(const QString &key);
};

} // namespace quorvalin
