import QtQuick
import Quorvalin

// One value out of a few: equal segments 6 px apart, the selected one filled with the accent.
// segments: an array of {value, label} in the order shown (an array, since an object would put
// number-like keys first). Tapping another segment calls changeAction with its value; tapping
// the selected one does nothing.
Item {
    id: row

    property bool isDark: false
    property var segments: []
    property var selectedValue
    property var changeAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property int segmentCount: segments ? segments.length : 0
    readonly property real segmentWidth: MosaroBadgeUnderSegmentLayout.segmentWidth(width, segmentCount)
    readonly property int selectedIndex: {
        for (let i = 0; i < segmentCount; ++i) {
            if (segments[i].value === selectedValue)
                return i
        }
        return -1
    }

    function choose(value) {
        if (value === selectedValue)
            return
        if (typeof changeAction === "function")
            changeAction(value)
    }

    // Callers give the width; the height is one label line with 8 px above and below.
    visible: segmentCount > 0
    implicitHeight: segmentCount > 0 ? Math.ceil(labelMetrics.height) + 2 * 8 : 0

    FontMetrics {
        id: labelMetrics
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
        font.weight: Font.Medium
    }

    Repeater {
        model: row.segments

        delegate: MosaroSegment {
            required property var modelData
            required property int index

            objectName: "segment"
            x: index * (row.segmentWidth + MosaroBadgeUnderSegmentLayout.segmentGap)
            width: row.segmentWidth
            height: row.height
            isDark: row.isDark
            label: modelData.label
            selected: index === row.selectedIndex
            unselectedBackground: row.colors.surfaceMuted
            unselectedLabelColor: row.colors.textSecondary
            tapAction: () => row.choose(modelData.value)
        }
    }
}
