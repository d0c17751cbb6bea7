import QtQuick
import Quorvalin

// The revision detail page before its offers are in: a card of three rows, two of four, the
// offer links' title over a block of two rows, a card of two rows and two button shapes.
OrderDetailScrollSkeletonBody {
    id: root

    property bool isDark: false

    objectName: "orderRevisionDetailPageSkeleton"

    OrderDetailSectionCardSkeleton {
        isDark: root.isDark
        rowCount: 3
    }
    OrderDetailSectionCardSkeleton {
        isDark: root.isDark
        rowCount: 4
    }
    OrderDetailSectionCardSkeleton {
        isDark: root.isDark
        rowCount: 4
    }
    OrderDetailSectionCardSkeleton {
        isDark: root.isDark
        rowCount: 2
        titleWidthFraction: 0.4
    }
    OrderDetailSectionCardSkeleton {
        isDark: root.isDark
        rowCount: 2
    }
    Item {
        height: 16
    }
    OrderDetailActionButtonSkeleton {
        isDark: root.isDark
    }
    Item {
        height: 12
    }
    OrderDetailActionButtonSkeleton {
        isDark: root.isDark
    }
}
