#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The measures and small rules of the dashboard list elements (cards, grouped blocks and their
// rows, row chips, section headers, the empty state, the grouped-list skeleton). Stateless; QML
// reads the same measures and calls the same functions on the singleton.
class DashboardListLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double blockRadius READ blockRadius CONSTANT)
    Q_PROPERTY(double rowMinHeight READ rowMinHeight CONSTANT)
    Q_PROPERTY(double rowLeftPadding READ rowLeftPadding CONSTANT)
    Q_PROPERTY(double rowVerticalPadding READ rowVerticalPadding CONSTANT)
    Q_PROPERTY(double rowDefaultTrailingPadding READ rowDefaultTrailingPadding CONSTANT)
    Q_PROPERTY(double chevronGap READ chevronGap CONSTANT)
    Q_PROPERTY(double chevronSize READ chevronSize CONSTANT)
    Q_PROPERTY(double subtitleGap READ subtitleGap CONSTANT)
    Q_PROPERTY(double extraLineGap READ extraLineGap CONSTANT)
    Q_PROPERTY(double dividerThickness READ dividerThickness CONSTANT)
    Q_PROPERTY(double chipFontSize READ chipFontSize CONSTANT)
    Q_PROPERTY(double chipLineHeight READ chipLineHeight CONSTANT)
    Q_PROPERTY(double chipHorizontalPadding READ chipHorizontalPadding CONSTANT)
    Q_PROPERTY(double chipVerticalPadding READ chipVerticalPadding CONSTANT)
    Q_PROPERTY(double chipRadius READ chipRadius CONSTANT)
    Q_PROPERTY(double headerLetterSpacing READ headerLetterSpacing CONSTANT)
    Q_PROPERTY(double emptyPadding READ emptyPadding CONSTANT)
    Q_PROPERTY(double emptyIconSize READ emptyIconSize CONSTANT)
    Q_PROPERTY(double emptyIconGap READ emptyIconGap CONSTANT)
    Q_PROPERTY(double emptyTitleSize READ emptyTitleSize CONSTANT)
    Q_PROPERTY(int emptyTitleWeight READ emptyTitleWeight CONSTANT)
    Q_PROPERTY(double emptyTitleGap READ emptyTitleGap CONSTANT)
    Q_PROPERTY(double emptyMessageSize READ emptyMessageSize CONSTANT)
    Q_PROPERTY(int skeletonRowCount READ skeletonRowCount CONSTANT)
    Q_PROPERTY(double skeletonLeadingWidth READ skeletonLeadingWidth CONSTANT)
    Q_PROPERTY(double skeletonLeadingHeight READ skeletonLeadingHeight CONSTANT)
    Q_PROPERTY(double skeletonLeadingRadius READ skeletonLeadingRadius CONSTANT)
    Q_PROPERTY(double skeletonLeadingGap READ skeletonLeadingGap CONSTANT)
    Q_PROPERTY(double skeletonLineHeight READ skeletonLineHeight CONSTANT)
    Q_PROPERTY(double skeletonLineGap READ skeletonLineGap CONSTANT)
    Q_PROPERTY(double subtitleFontSize READ subtitleFontSize CONSTANT)
    Q_PROPERTY(double extraLineFontSize READ extraLineFontSize CONSTANT)
    Q_PROPERTY(QList<double> skeletonLineFractions READ skeletonLineFractions CONSTANT)

public:
    // How a section header cases its text.
    enum class HeaderCase { Plain, Upper, Title };
    Q_ENUM(HeaderCase)

    explicit DashboardListLayout(QObject *parent = nullptr) : QObject(parent) {}

    static constexpr double blockRadius() { return 18; }
    static constexpr double rowMinHeight() { return 64; }
    static constexpr double rowLeftPadding() { return 16; }
    static constexpr double rowVerticalPadding() { return 12; }
    static constexpr double rowDefaultTrailingPadding() { return 6; }
    static constexpr double chevronGap() { return 4; }
    static constexpr double chevronSize() { return 20; }
    static constexpr double subtitleGap() { return 2; }
    static constexpr double extraLineGap() { return 4; }
    static constexpr double dividerThickness() { return 1; }
    static constexpr double chipFontSize() { return 10; }
    static constexpr double chipLineHeight() { return 1.1; }
    static constexpr double chipHorizontalPadding() { return 7; }
    static constexpr double chipVerticalPadding() { return 3; }
    static constexpr double chipRadius() { return 6; }
    static constexpr double headerLetterSpacing() { return 0.2; }
    static constexpr double emptyPadding() { return 24; }
    static constexpr double emptyIconSize() { return 56; }
    static constexpr double emptyIconGap() { return 16; }
    static constexpr double emptyTitleSize() { return 15; }
    static constexpr int emptyTitleWeight() { return 600; }
    static constexpr double emptyTitleGap() { return 8; }
    static constexpr double emptyMessageSize() { return 13; }
    static constexpr int skeletonRowCount() { return 4; }
    static constexpr double skeletonLeadingWidth() { return 52; }
    static constexpr double skeletonLeadingHeight() { return 48; }
    static constexpr double skeletonLeadingRadius() { return 6; }
    static constexpr double skeletonLeadingGap() { return 12; }
    static constexpr double skeletonLineHeight() { return 12; }
    static constexpr double skeletonLineGap() { return 6; }
    // The row's second line and its optional third and fourth lines.
    static constexpr double subtitleFontSize() { return 13; }
    static constexpr double extraLineFontSize() { return 12; }
    // The widths of a skeleton row's three lines, as parts of the text column.
    static QList<double> skeletonLineFractions() { return {0.70, 0.45, 0.55}; }

    // Rows of a grouped block: every row but the last has a divider under it.
    Q_INVOKABLE static bool showsDivider(int index, int itemCount);
    Q_INVOKABLE static bool isFirstRow(int index);
    Q_INVOKABLE static bool isLastRow(int index, int itemCount);
    // The row's right padding: the given one, or 6 when none (undefined or null in QML).
    Q_INVOKABLE static double rowTrailingPadding(const QVariant &given = QVariant());
    // The ink of a tappable row: textPrimary at 0.05 (light) or 0.08 (dark) under the pointer,
    // twice that while pressed, none at rest.
    Q_INVOKABLE static QColor rowInk(bool isDark, bool hovered, bool pressed);
    // Title case wins over upper case.
    Q_INVOKABLE static quorvalin::DashboardListLayout::HeaderCase headerCase(bool upperCase, bool titleCase);
};

} // namespace quorvalin
