#include "features/settings/widgets/price_parameter_row_labels.h"

#include "core/utils/label_translation.h"

#include <QHash>

namespace quorvalin {

namespace {

const QHash<QString, QString> &priceParameterUnitTexts()
{
    static const QHash<QString, QString> units = [] {
        QHash<QString, QString> table;
        const auto put = [&table](std::initializer_list<const char *> keys, const QString &unit) {
            for (const char *key : keys)
                table.insert(QString::fromLatin1(key), unit);
        };
        put({"steel_stainless", "steel_galvanized"}, QStringLiteral("kg"));
        put({"ladder_base", "epdm", "level_hose"}, QStringLiteral("m"));
        put({"seal_18mm", "seal_30x30", "kaide", "plastic_cover", "glue_502", "silicone", "spray_paint"}, QStringLiteral("adet"));
        put({"bolt_stainless", "bolt_galvanized", "fittings_stainless", "fittings_galvanized"}, QStringLiteral("takım"));
        put({"welding_wire", "electricity", "transport_base"}, QStringLiteral("depo geneli"));
        put({"labor", "montage", "montage_bonus"}, QStringLiteral("modül adedi için"));
        put({"transport"}, QStringLiteral("parça adedi için"));
        return table;
    }();
    return units;
}

// The unit text as the tail of a text key: Turkish letters plain, blanks as "_".
QString unitKeyPart(QString unit)
{
    static const std::pair<QChar, QChar> plain[] = {
        {QChar(0x0131), QLatin1Char('i')}, {QChar(0x00FC), QLatin1Char('u')}, {QChar(0x00F6), QLatin1Char('o')},
        {QChar(0x00E7), QLatin1Char('c')}, {QChar(0x015F), QLatin1Char('s')}, {QChar(0x011F), QLatin1Char('g')},
        {QLatin1Char(' '), QLatin1Char('_')},
    };
    for (const auto &[from, to] : plain)
        unit.replace(from, to);
    return unit;
}

} // namespace

QString PriceParameterRowLabels::displayName(const QString &key, const QString &storedName)
{
    const QString translated = LabelTranslation::translate(QStringLiteral("bom_item_") + key);
    return translated.isEmpty() ? storedName : translated;
}

std::optional<QString> PriceParameterRowLabels::unitText(const QString &key)
{
    const auto found = priceParameterUnitTexts().constFind(key);
    if (found == priceParameterUnitTexts().constEnd())
        return std::nullopt;
    return *found;
}

QString PriceParameterRowLabels::unitTextKey(const QString &key)
{
    const std::optional<QString> unit = unitText(key);
    return unit ? QStringLiteral("unit_") + unitKeyPart(*unit) : QString();
}

QString PriceParameterRowLabels::unitTextOf(const QString &key)
{
    return unitText(key).value_or(QString());
}

std::optional<QString> PriceParameterRowLabels::unitLabel(const QString &key)
{
    const std::optional<QString> unit = unitText(key);
    if (!unit)
        return std::nullopt;
    const QString translated = LabelTranslation::translate(unitTextKey(key));
    return translated.isEmpty() ? *unit : translated;
}

QString PriceParameterRowLabels::unitLabelText(const QString &key)
{
    return unitLabel(key).value_or(QString());
}

} // namespace quorvalin
