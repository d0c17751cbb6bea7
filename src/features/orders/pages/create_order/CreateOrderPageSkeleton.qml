import QtQuick
import Quorvalin

// The create order page while the offer's orders load: customer, tank, priority, notes and the
// submit button as placeholders, under one shimmer.
OrderDetailScrollSkeletonBody {
    id: root

    property bool isDark: false

    OrderDetailSectionCardSkeleton {
        objectName: "customerCardSkeleton"
        isDark: root.isDark
        rowCount: 3
        titleWidthFraction: 0.34
    }
    OrderDetailSectionCardSkeleton {
        objectName: "tankCardSkeleton"
        isDark: root.isDark
        rowCount: 4
        titleWidthFraction: 0.28
    }
    OrderDetailSectionTitleSkeleton {
        isDark: root.isDark
        widthFraction: 0.22
    }
    GradientSkeletonBlock {
        objectName: "prioritySkeleton"
        isDark: root.isDark
        blockHeight: 36
        cornerRadius: 8
    }
    Item { width: 1; height: 8 }
    OrderDetailTextAreaSkeleton {
        isDark: root.isDark
    }
    Item { width: 1; height: 12 }
    OrderDetailActionButtonSkeleton {
        isDark: root.isDark
    }
}
