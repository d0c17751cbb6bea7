/*
 * Checks how the bill's sections spread over one, two or three columns. A width picks the column
 * count, the count picks a placement, and the same placement is offered to QML as nested lists of
 * maps. To keep expectations readable, a helper turns each column into a short string of letters.
 */
#include "features/calculator/utils/bom_column_layout.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace quorvalin;

// Each limit belongs to the wider layout, and widths are not rounded: 599.9 still gives one
// column, 600 gives two. Negative and NaN widths fall back to one column, infinity to three.
TEST(BomColumnLayoutTest, ColumnsChangeAtSixHundredAndNineHundredSixty)
{
    const struct {
        double width;
        int columns;
    } cases[] = {
        {0, 1}, {599, 1}, {599.9, 1}, {600, 2}, {959, 2}, {959.9, 2}, {960, 3}, {2400, 3},
        {-10, 1}, {std::numeric_limits<double>::quiet_NaN(), 1}, {std::numeric_limits<double>::infinity(), 3},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BomColumnLayout::columnsFor(c.width), c.columns) << c.width;
}

namespace {

// "H" header, "F" footer, "m"/"s"/"c"/"l" the sections; upper case marks the first of a column.
std::vector<QString> bomColumnCodes(int columns)
{
    std::vector<QString> codes;
    for (const auto &column : BomColumnLayout::placement(columns)) {
        QString code;
        for (const BomColumnLayout::Entry &entry : column) {
            // Stays in the code if an entry has an unexpected kind, so the comparison fails
            // visibly.
            QChar letter = u'?';
            switch (entry.kind) {
            case BomColumnLayout::EntryKind::Header:
                letter = u'h';
                break;
            case BomColumnLayout::EntryKind::Footer:
                letter = u'f';
                break;
            case BomColumnLayout::EntryKind::Section:
                // Indexes by the enum's numeric value, so the letters must keep the order of the
                // BomDisplaySection values.
                letter = QStringLiteral("mscl").at(static_cast<int>(entry.section));
                break;
            }
            code.append(entry.firstInColumn ? letter.toUpper() : letter);
        }
        codes.push_back(code);
    }
    return codes;
}

} // namespace

TEST(BomColumnLayoutTest, PlacesTheHeaderSectionsAndFooterByColumnCount)
{
    // The header opens the first column and the footer closes the last. With three columns, labour
    // follows steel in the middle one, so consumables come last there.
    EXPECT_EQ(bomColumnCodes(1), (std::vector<QString>{"Hmsclf"}));
    EXPECT_EQ(bomColumnCodes(2), (std::vector<QString>{"Hms", "Clf"}));
    EXPECT_EQ(bomColumnCodes(3), (std::vector<QString>{"Hm", "Sl", "Cf"}));
    // Out of range counts take the nearest layout.
    EXPECT_EQ(bomColumnCodes(0), bomColumnCodes(1));
    EXPECT_EQ(bomColumnCodes(7), bomColumnCodes(3));
}

TEST(BomColumnLayoutTest, QmlEntriesCarryKindSectionAndFirstFlag)
{
    const QVariantList columns = BomColumnLayout::columnEntries(3);
    ASSERT_EQ(columns.size(), 3);
    const QVariantList third = columns.at(2).toList();
    // Fatal, because the at() calls below need both entries.
    ASSERT_EQ(third.size(), 2);
    const QVariantMap consumables = third.at(0).toMap();
    EXPECT_EQ(consumables.value("kind").toString(), "section");
    EXPECT_EQ(consumables.value("section").toInt(), static_cast<int>(BomDisplaySection::Consumables));
    EXPECT_TRUE(consumables.value("firstInColumn").toBool());
    const QVariantMap footer = third.at(1).toMap();
    EXPECT_EQ(footer.value("kind").toString(), "footer");
    EXPECT_FALSE(footer.value("firstInColumn").toBool());
}
