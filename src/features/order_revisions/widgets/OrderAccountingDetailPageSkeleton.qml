import QtQuick
import Quorvalin

// The accounting page before its record is in: a summary card of four rows, the currency bar,
// cards of ten, two and three rows and the PDF tile.
OrderDetailScrollSkeletonBody {
    id: root

    property bool isDark: false

    objectName: "orderAccountingDetailPageSkeleton"

    OrderDetailSectionCardSkeleton {
        isDark: root.isDark
        rowCount: 4
    }
    Item {
        height: 52
        GradientSkeletonBlock {
            y: 12
            isDark: root.isDark
            blockWidth: parent.width
            blockHeight: 40
            cornerRadius: 12
        }
    }
    OrderDetailSectionCardSkeleton {
        isDark: root.isDark
        rowCount: 10
    }
    OrderDetailSectionCardSkeleton {
        isDark: root.isDark
        rowCount: 2
    }
    OrderDetailSectionCardSkeleton {
        isDark: root.isDark
        rowCount: 3
    }
    Item {
        height: 16
    }
    OrderDetailActionButtonSkeleton {
        isDark: root.isDark
    }
}
