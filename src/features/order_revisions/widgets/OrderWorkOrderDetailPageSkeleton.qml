import QtQuick
import Quorvalin

// The work order page while its sheet is not in: placeholders laid out like the content, a
// section card of four rows, the material list, the isometric panel and, after 16, the PDF tile.
OrderDetailScrollSkeletonBody {
    id: root

    property bool isDark: false

    objectName: "orderWorkOrderDetailPageSkeleton"

    OrderDetailSectionCardSkeleton {
        isDark: root.isDark
        rowCount: 4
    }
    OrderDetailSectionCardSkeleton {
        isDark: root.isDark
        rowCount: 6
        titleWidthFraction: 0.4
    }
    Column {
        OrderDetailSectionTitleSkeleton {
            width: parent.width
            isDark: root.isDark
            widthFraction: 0.35
        }
        GradientSkeletonBlock {
            isDark: root.isDark
            blockWidth: parent.width
            blockHeight: 260
            cornerRadius: 18
        }
    }
    Item {
        height: 16
    }
    OrderDetailActionButtonSkeleton {
        isDark: root.isDark
    }
}
