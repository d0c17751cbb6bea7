/*
 * Writes a bill quantity as text and finds its unit, starting from nothing but the line's display
 * name. The name is matched against the interface-language texts to recover its translation key,
 * the key gives a unit key, and the unit key is looked up in the number language's table. Decimals
 * are decided separately, by key or by name. Two languages are therefore in play, and a name from
 * a language other than the current one is not recognised unless its text is the same.
 */
#include "features/calculator/utils/bom_quantity_display.h"

#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "core/utils/text_table.h"

#include <QStringList>

#include <cmath>
#include <exception>
#include <utility>
#include <vector>

namespace quorvalin {

namespace {

// Only these two quantities keep decimals. Other lines measured in metres, such as the EPDM strip,
// are rounded up: 80.64 becomes 81.
const QStringList &bomFractionalQuantityKeys()
{
    static const QStringList keys = {QStringLiteral("bom_item_tirmanma_merdiveni"),
                                     QStringLiteral("bom_item_seviye_hortumu")};
    return keys;
}

// Translation key to unit key, in the order names are matched.
const std::vector<std::pair<QString, QString>> &bomUnitTable()
{
    // The bolt keys are the ones BomLineWriter builds from the price parameter, because those
    // lines are written without a translation key of their own.
    static const std::vector<std::pair<QString, QString>> table = {
        {QStringLiteral("bom_item_taban_saci"), QStringLiteral("adet")},
        {QStringLiteral("bom_item_tavan_saci"), QStringLiteral("adet")},
        {QStringLiteral("bom_item_kose_direkleri"), QStringLiteral("adet")},
        {QStringLiteral("bom_item_ic_direkler"), QStringLiteral("adet")},
        {QStringLiteral("bom_item_gergi_plakasi"), QStringLiteral("adet")},
        {QStringLiteral("bom_item_ara_gergi_plakasi"), QStringLiteral("adet")},
        {QStringLiteral("bom_item_ara_gergi_saci"), QStringLiteral("m")},
        {QStringLiteral("bom_item_tirmanma_merdiveni"), QStringLiteral("m")},
        {QStringLiteral("bom_item_epdm_conta_18mm"), QStringLiteral("adet")},
        {QStringLiteral("bom_item_epdm_conta_30x30"), QStringLiteral("adet")},
        {QStringLiteral("bom_item_epdm_conta_5x40"), QStringLiteral("m")},
        {QStringLiteral("bom_item_bolt_stainless"), QStringLiteral("takim")},
        {QStringLiteral("bom_item_bolt_galvanized"), QStringLiteral("takim")},
        {QStringLiteral("bom_item_plastik_kaide"), QStringLiteral("adet")},
        {QStringLiteral("bom_item_plastik_kapak"), QStringLiteral("adet")},
        {QStringLiteral("bom_item_conta_yapistirici"), QStringLiteral("adet")},
        {QStringLiteral("bom_item_silikon"), QStringLiteral("adet")},
        {QStringLiteral("bom_item_fittings"), QStringLiteral("takim")},
        {QStringLiteral("bom_item_seviye_hortumu"), QStringLiteral("m")},
        {QStringLiteral("bom_item_sprey_boya"), QStringLiteral("adet")},
    };
    return table;
}

// Names that resolve to a key without a unit of their own, after the unit table.
const QStringList &bomFurtherNameKeys()
{
    static const QStringList keys = {
        QStringLiteral("bom_item_gergi_saci"),      QStringLiteral("bom_item_kaynak_teli"),
        QStringLiteral("bom_item_uretim_isciligi"), QStringLiteral("bom_item_elektrik"),
        QStringLiteral("bom_item_nakliye"),         QStringLiteral("bom_item_montaj_isciligi"),
        QStringLiteral("bom_item_montaj_primi"),
    };
    return keys;
}

// Layer number and "_kat" complete these prefixes, giving for example bom_item_tam_modul_1_kat.
// They must match the generator's wall module keys.
const QString kBomFullModulePrefix = QStringLiteral("bom_item_tam_modul_");
const QString kBomHalfModulePrefix = QStringLiteral("bom_item_yarim_modul_");

} // namespace

bool BomQuantityDisplay::usesFractionalQuantity(const std::optional<QString> &materialName,
                                                const std::optional<QString> &translationKey)
{
    // A matching key settles the question without loading any texts. If the key is absent or
    // different, the name can still decide.
    if (translationKey && bomFractionalQuantityKeys().contains(*translationKey))
        return true;
    if (!materialName)
        return false;
    const auto texts = LabelTranslation::currentTexts();
    for (const QString &key : bomFractionalQuantityKeys()) {
        if (LabelTranslation::translateIn(texts, key) == *materialName)
            return true;
    }
    return false;
}

QString BomQuantityDisplay::format(const QString &numberLanguage, double quantity,
                                   const std::optional<QString> &translationKey,
                                   const std::optional<QString> &materialName)
{
    // Not above 0, or not a number at all.
    if (!(quantity > 0))
        return QStringLiteral("0");
    if (usesFractionalQuantity(materialName, translationKey))
        return LocaleNumberHelper::format(numberLanguage, quantity, 2);
    // Rounding up happens before formatting: 3.25 base sheets are written as 4, where rounding to
    // nearest would give 3.
    return LocaleNumberHelper::format(numberLanguage, std::ceil(quantity), 0);
}

// Searches the wall modules first, then the unit table, then the further names. The first match
// wins, so if two keys share a text in some language, their order here decides which unit the line
// gets.
std::optional<QString> BomQuantityDisplay::translationKeyForName(const QString &materialName)
{
    // Stops here so that an empty name cannot match a key whose text is empty.
    if (materialName.isEmpty())
        return std::nullopt;
    const auto texts = LabelTranslation::currentTexts();
    for (int layer = 1; layer <= 4; ++layer) {
        for (const QString &prefix : {kBomFullModulePrefix, kBomHalfModulePrefix}) {
            const QString key = prefix + QString::number(layer) + QStringLiteral("_kat");
            if (LabelTranslation::translateIn(texts, key) == materialName)
                return key;
        }
    }
    QStringList candidates;
    for (const auto &[key, unit] : bomUnitTable())
        candidates.append(key);
    // These keys are added so that their names resolve too, although apart from the tension sheet
    // they end up with the default unit.
    candidates.append(bomFurtherNameKeys());
    for (const QString &key : candidates) {
        const QString text = LabelTranslation::translateIn(texts, key);
        if (!text.isEmpty() && text == materialName)
            return key;
    }
    return std::nullopt;
}

// Falls back to pieces for a missing or unlisted key, so a caller always receives a unit key. Wall
// modules are recognised by prefix, which covers all layers without a table row for each.
QString BomQuantityDisplay::unitKeyForTranslationKey(const std::optional<QString> &translationKey)
{
    const QString pieces = QStringLiteral("adet");
    if (!translationKey)
        return pieces;
    if (translationKey->startsWith(kBomFullModulePrefix) || translationKey->startsWith(kBomHalfModulePrefix))
        return pieces;
    // The tension sheet is measured in metres but is not in the unit table, so without this case
    // it would be counted in pieces.
    if (*translationKey == QLatin1String("bom_item_gergi_saci"))
        return QStringLiteral("m");
    for (const auto &[key, unit] : bomUnitTable()) {
        if (key == *translationKey)
            return unit;
    }
    return pieces;
}

QString BomQuantityDisplay::unitLabelForKey(const std::optional<QString> &translationKey, const QString &numberLanguage)
{
    const QString unitKey = unitKeyForTranslationKey(translationKey);
    QString label;
    try {
        const QHash<QString, QString> *texts = TextTable::current().texts(numberLanguage);
        // A null table and a missing entry both leave the label empty, and the return below then
        // uses the unit key itself, such as "adet".
        if (texts)
            label = texts->value(QStringLiteral("unit_") + unitKey);
    } catch (const std::exception &) {
        // A table that cannot be read leaves the unit key as the label, as a missing entry does.
    }
    return label.isEmpty() ? unitKey : label;
}

QString BomQuantityDisplay::unitLabel(const QString &numberLanguage, const QString &materialName)
{
    return unitLabelForKey(translationKeyForName(materialName), numberLanguage);
}

// Passes no translation key, so the name alone decides both the decimals and the unit. A name that
// is not recognised is rounded up and counted in pieces.
QString BomQuantityDisplay::formatWithUnit(const QString &numberLanguage, const QString &materialName, double quantity)
{
    const QString quantityText = format(numberLanguage, quantity, std::nullopt, materialName);
    const QString label = unitLabel(numberLanguage, materialName);
    return label.isEmpty() ? quantityText : quantityText + QLatin1Char(' ') + label;
}

} // namespace quorvalin
