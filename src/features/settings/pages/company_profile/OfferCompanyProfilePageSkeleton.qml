import QtQuick
import Quorvalin

// The company profile page while it loads, shimmering in step: the details section with six
// field bars, the logos section with two logo boxes, and the Save bar. It keeps the page's
// measures so that nothing jumps when the form replaces it.
SkeletonShimmerScope {
    id: skeleton

    property bool isDark: false
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property bool logosSideBySide: width - 24 >= 520
    readonly property real logoWidth: logosSideBySide ? (width - 24 - 16) / 2 : width - 24

    objectName: "companyProfileSkeleton"
    implicitHeight: column.implicitHeight

    // A short title bar over its card, placed as a section label sits.
    component SectionSkeleton: Column {
        id: section
        property bool isDark: false
        property var tokens
        property real contentHeight: 0
        default property alias content: card.data
        spacing: 0

        Item {
            width: section.width
            height: 44
            GradientSkeletonBlock { x: 8; y: 20; isDark: section.isDark; blockWidth: 140; blockHeight: 14 }
        }
        Rectangle {
            id: card
            width: section.width
            height: section.contentHeight + 24
            radius: 18
            color: section.tokens.card
            border.width: 1
            border.color: section.tokens.border
        }
    }

    // A label bar over a field-high bar.
    component FieldSkeleton: Column {
        id: field
        property bool isDark: false
        property real boxHeight: 44
        spacing: 8
        GradientSkeletonBlock { isDark: field.isDark; blockWidth: 110; blockHeight: 10 }
        GradientSkeletonBlock { isDark: field.isDark; blockWidth: field.width; blockHeight: field.boxHeight; cornerRadius: 12 }
    }

    Column {
        id: column
        width: parent.width
        spacing: 12

        SectionSkeleton {
            objectName: "companyProfileFieldsSkeleton"
            width: parent.width
            isDark: skeleton.isDark
            tokens: skeleton.tokens
            contentHeight: fields.implicitHeight

            Column {
                id: fields
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 12
                Repeater {
                    model: 6
                    FieldSkeleton { width: fields.width; isDark: skeleton.isDark }
                }
            }
        }

        SectionSkeleton {
            objectName: "companyProfileLogosSkeleton"
            width: parent.width
            isDark: skeleton.isDark
            tokens: skeleton.tokens
            contentHeight: logos.implicitHeight

            Grid {
                id: logos
                x: 12
                y: 12
                columns: skeleton.logosSideBySide ? 2 : 1
                columnSpacing: 16
                rowSpacing: 12
                Repeater {
                    model: 2
                    FieldSkeleton {
                        width: skeleton.logoWidth
                        isDark: skeleton.isDark
                        // As high as the picker's box.
                        boxHeight: Math.round((skeleton.logoWidth - 16) * 216 / 480) + 16
                    }
                }
            }
        }

        GradientSkeletonBlock {
            objectName: "companyProfileSaveSkeleton"
            isDark: skeleton.isDark
            blockWidth: column.width
            blockHeight: 52
            cornerRadius: 14
        }
    }
}
