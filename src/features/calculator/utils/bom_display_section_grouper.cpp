/*
 * Sorts the lines of a bill into display sections by working out their positions first and then
 * copying the items found there. The first 16 lines are placed by index alone, the later ones by
 * comparing their names with the current texts of the labour and shipping keys. Both results
 * follow from that one rule.
 */
#include "features/calculator/utils/bom_display_section_grouper.h"

#include "core/utils/label_translation.h"

#include <QSet>
#include <QStringList>

namespace quorvalin {

namespace {

constexpr int kGrouperModuleLines = 8;
constexpr int kGrouperSteelLines = 8;

// Most services have two keys here: the one the bill generator asks for and the one it falls back
// to, "bom_item_" plus the price parameter's key.
const QStringList &bomLaborAndShippingKeys()
{
    static const QStringList keys = {
        QStringLiteral("bom_item_uretim_isciligi"), QStringLiteral("bom_item_labor"),
        QStringLiteral("bom_item_elektrik"),        QStringLiteral("bom_item_electricity"),
        QStringLiteral("bom_item_nakliye"),         QStringLiteral("bom_item_transport"),
        QStringLiteral("bom_item_transport_base"),  QStringLiteral("bom_item_montaj_isciligi"),
        QStringLiteral("bom_item_montage"),         QStringLiteral("bom_item_montaj_primi"),
        QStringLiteral("bom_item_montage_bonus"),
    };
    return keys;
}

} // namespace

std::map<BomDisplaySection, std::vector<int>> BomDisplaySectionGrouper::groupPositions(const std::vector<BomItem> &items)
{
    std::map<BomDisplaySection, std::vector<int>> sections;
    // Indexing creates the empty entry, so a section without lines is still present in the result.
    for (BomDisplaySection section : kBomDisplaySections)
        sections[section];

    const auto texts = LabelTranslation::currentTexts();
    QSet<QString> laborNames;
    for (const QString &key : bomLaborAndShippingKeys()) {
        const QString text = LabelTranslation::translateIn(texts, key);
        if (!text.isEmpty())
            laborNames.insert(text);
    }

    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        BomDisplaySection section = BomDisplaySection::Consumables;
        // Positions 0-7 are modules and 8-15 steel, whatever their names. From 16 on, a name that
        // matches no labour or shipping text leaves the line in Consumables.
        if (i < kGrouperModuleLines)
            section = BomDisplaySection::Modules;
        else if (i < kGrouperModuleLines + kGrouperSteelLines)
            section = BomDisplaySection::Steel;
        else if (laborNames.contains(items[static_cast<size_t>(i)].name()))
            section = BomDisplaySection::LaborAndShipping;
        sections[section].push_back(i);
    }
    return sections;
}

std::map<BomDisplaySection, std::vector<BomItem>> BomDisplaySectionGrouper::group(const std::vector<BomItem> &items)
{
    std::map<BomDisplaySection, std::vector<BomItem>> sections;
    for (const auto &[section, positions] : groupPositions(items)) {
        std::vector<BomItem> &lines = sections[section];
        lines.reserve(positions.size());
        for (int position : positions)
            lines.push_back(items[static_cast<size_t>(position)]);
    }
    return sections;
}

} // namespace quorvalin
