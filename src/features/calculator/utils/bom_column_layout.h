#pragma once

#include "features/calculator/utils/bom_display_section.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorvalin {

// How the bill-of-materials body spreads over columns: how many the width allows and which
// entries (the header block, the four sections, the totals footer) each column holds.
// Stateless; QML calls the same functions on the singleton.
class BomColumnLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double kTwoColumnWidth = 600;
    static constexpr double kThreeColumnWidth = 960;

    enum class EntryKind { Header, Section, Footer };

    struct Entry {
        EntryKind kind = EntryKind::Header;
        // Only for EntryKind::Section.
        BomDisplaySection section = BomDisplaySection::Modules;
        // The entry opens its column: a section there has no space above its title.
        bool firstInColumn = false;

        bool operator==(const Entry &other) const = default;
    };

    // 1 below 600, 2 from 600, 3 from 960; a width that is not a number gives 1.
    Q_INVOKABLE static int columnsFor(double width);
    // The entries of each column, top to bottom; a count outside 1..3 is taken as the nearest.
    static std::vector<std::vector<Entry>> placement(int columns);
    // placement() for QML: a list per column of {kind: "header" | "section" | "footer",
    // section: int, firstInColumn: bool}.
    Q_INVOKABLE static QVariantList columnEntries(int columns);
};

} // namespace quorvalin
