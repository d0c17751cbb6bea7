/*
 * Picks a column count from a width and deals a fixed set of six entries into that many columns.
 * Read column by column, the header comes first and the footer last in each layout; with three
 * columns the labour section moves ahead of the consumables. columnEntries only converts what
 * placement returns, so QML and C++ share one layout.
 */
#include "features/calculator/utils/bom_column_layout.h"

#include <QVariantMap>

#include <algorithm>

namespace quorvalin {

namespace {

using ColumnEntry = BomColumnLayout::Entry;
using ColumnEntryKind = BomColumnLayout::EntryKind;

// The section field keeps its default, Modules, which has no meaning for a header.
ColumnEntry bomHeaderEntry()
{
    return {.kind = ColumnEntryKind::Header};
}

ColumnEntry bomFooterEntry()
{
    return {.kind = ColumnEntryKind::Footer};
}

ColumnEntry bomSectionEntry(BomDisplaySection section)
{
    return {.kind = ColumnEntryKind::Section, .section = section};
}

QString bomColumnKindName(ColumnEntryKind kind)
{
    // Without a default case a compiler can warn when a kind is added; the return below covers
    // values outside the enum.
    switch (kind) {
    case ColumnEntryKind::Header:
        return QStringLiteral("header");
    case ColumnEntryKind::Section:
        return QStringLiteral("section");
    case ColumnEntryKind::Footer:
        return QStringLiteral("footer");
    }
    return {};
}

} // namespace

int BomColumnLayout::columnsFor(double width)
{
    // The wider limit is tested first, since 960 also passes the 600 test. NaN fails both
    // comparisons and falls through to 1.
    if (width >= kThreeColumnWidth)
        return 3;
    if (width >= kTwoColumnWidth)
        return 2;
    return 1;
}

std::vector<std::vector<BomColumnLayout::Entry>> BomColumnLayout::placement(int columns)
{
    using S = BomDisplaySection;
    std::vector<std::vector<Entry>> result;
    // 0 becomes 1 and 7 becomes 3, so the default branch is the three-column layout.
    switch (std::clamp(columns, 1, 3)) {
    case 1:
        result = {{bomHeaderEntry(), bomSectionEntry(S::Modules), bomSectionEntry(S::Steel), bomSectionEntry(S::Consumables),
                   bomSectionEntry(S::LaborAndShipping), bomFooterEntry()}};
        break;
    case 2:
        result = {{bomHeaderEntry(), bomSectionEntry(S::Modules), bomSectionEntry(S::Steel)},
                  {bomSectionEntry(S::Consumables), bomSectionEntry(S::LaborAndShipping), bomFooterEntry()}};
        break;
    default:
        result = {{bomHeaderEntry(), bomSectionEntry(S::Modules)},
                  {bomSectionEntry(S::Steel), bomSectionEntry(S::LaborAndShipping)},
                  {bomSectionEntry(S::Consumables), bomFooterEntry()}};
        break;
    }
    // front() needs a non-empty column, which each layout above provides.
    for (std::vector<Entry> &column : result)
        column.front().firstInColumn = true;
    return result;
}

QVariantList BomColumnLayout::columnEntries(int columns)
{
    QVariantList result;
    for (const std::vector<Entry> &column : placement(columns)) {
        QVariantList entries;
        for (const Entry &entry : column) {
            // A section number is written for headers and footers too, so readers must check kind
            // first.
            entries.append(QVariantMap{{QStringLiteral("kind"), bomColumnKindName(entry.kind)},
                                       {QStringLiteral("section"), static_cast<int>(entry.section)},
                                       {QStringLiteral("firstInColumn"), entry.firstInColumn}});
        }
        // The QVariant wrapper keeps the column as one nested element; appending the bare list
        // would add its entries to the outer list.
        result.append(QVariant(entries));
    }
    return result;
}

} // namespace quorvalin
