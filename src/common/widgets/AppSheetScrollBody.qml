import QtQuick
import Quorvalin

// The scrolling body of a sheet's content: in a side sheet it fills the height it is given, in
// a bottom sheet it shrink-wraps its child up to maxHeight (AppSheetShrinkWrapScroll); both
// bounce and keep bottomInset free below the child.
AppSheetShrinkWrapScroll {
    id: body

    // The panel it sits in, found once it is built; null outside a panel.
    property AppPopupPresentation presentation: null
    readonly property bool sideSheet: presentation ? presentation.isSideSheet : AppAdaptiveSheet.isSideSheet(body)

    implicitHeight: sideSheet ? contentHeight : Math.min(contentHeight, maxHeight)
    Component.onCompleted: presentation = AppPopupRoute.presentationOf(body)
}
