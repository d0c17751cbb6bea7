import QtQuick
import QtQuick.Layouts
import Quorvalin

// The sheet in which a staff member asks a manager for an extra discount, made once per opening
// by DiscountRequestSheets with its session: a spinner while the managers load; then the hint,
// the managers (the chosen one marked) and the reason, or the text that nobody can decide;
// then Send and Cancel.
AppFormSheetFrame {
    id: sheet

    required property DiscountRequestCreateSheetSession session
    property bool isDark: AppSettings.isDark

    readonly property bool loading: session.loading
    readonly property bool submitting: session.submitting

    objectName: "discountRequestCreateSheet"
    title: LabelTranslation.translate("discount_request_create_title")
    actions: [
        AppLoadingPrimaryButton {
            objectName: "discountRequestSubmitButton"
            isDark: sheet.isDark
            text: LabelTranslation.translate("discount_request_submit_action")
            iconGlyph: AppIcons.check
            loading: sheet.submitting
            pressAction: sheet.session.canSubmit ? () => DiscountRequestSheets.submitCreate(sheet.session, sheet) : null
        },
        AppSecondaryButton {
            objectName: "discountRequestCancelButton"
            expand: true
            isDark: sheet.isDark
            text: LabelTranslation.translate("cancel")
            pressAction: sheet.submitting ? null : () => AppPopupRoute.pop(sheet)
        }
    ]

    Component.onCompleted: session.ensureLoaded()

    component ManagerRow: Item {
        id: row

        property bool isDark: false
        property string name
        property string email
        property bool selected: false
        // function()
        property var tapAction: null

        readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

        implicitHeight: Math.max(56, texts.implicitHeight + 20)
        activeFocusOnTab: true
        AppFocusOutline {
            isDark: row.isDark
        }
        Accessible.role: Accessible.RadioButton
        Accessible.checked: selected
        Accessible.name: name
        Accessible.description: email
        Accessible.onPressAction: _tap()
        Keys.onReturnPressed: (event) => { _tap(); event.accepted = true }
        Keys.onEnterPressed: (event) => { _tap(); event.accepted = true }

        function _tap() {
            if (typeof tapAction === "function")
                tapAction()
        }

        AppItemRipple {
            anchors.fill: parent
            isDark: row.isDark
        }
        Column {
            id: texts
            x: 12
            width: parent.width - 24 - 32
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "managerName"
                width: parent.width
                text: row.name
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.family: row.kit.typography.sm.family
                font.pixelSize: row.kit.typography.sm.size
                font.weight: row.selected ? Font.Bold : Font.DemiBold
                color: row.kit.colors.foreground
            }
            Text {
                objectName: "managerEmail"
                width: parent.width
                text: row.email
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.family: row.kit.typography.sm.family
                font.pixelSize: 12
                color: row.kit.colors.mutedForeground
            }
        }
        AppFontIcon {
            objectName: "managerCheckMark"
            visible: row.selected
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            glyph: AppIcons.check
            size: 20
            color: row.kit.colors.primary
        }
        TapHandler { onTapped: row._tap() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    Item {
        objectName: "discountRequestLoading"
        visible: sheet.loading
        Layout.fillWidth: true
        implicitHeight: 64

        AppCircularProgress {
            anchors.centerIn: parent
            size: 24
            strokeWidth: 2.5
            color: sheet.kit.colors.primary
        }
    }

    Text {
        objectName: "discountRequestNoManager"
        visible: !sheet.loading && sheet.session.hasNoManager
        Layout.fillWidth: true
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        text: LabelTranslation.translate("discount_request_no_manager")
        wrapMode: Text.WordWrap
        font.family: sheet.kit.typography.sm.family
        font.pixelSize: sheet.kit.typography.sm.size
        color: sheet.kit.colors.mutedForeground
    }

    ColumnLayout {
        objectName: "discountRequestForm"
        visible: !sheet.loading && !sheet.session.hasNoManager
        Layout.fillWidth: true
        spacing: 0

        Text {
            objectName: "discountRequestHint"
            Layout.fillWidth: true
            text: LabelTranslation.translate("discount_request_create_hint")
            wrapMode: Text.WordWrap
            font.family: sheet.kit.typography.sm.family
            font.pixelSize: sheet.kit.typography.sm.size
            color: sheet.kit.colors.mutedForeground
        }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: 16
            Layout.bottomMargin: 6
            text: LabelTranslation.translate("discount_request_manager_label")
            font: sheet.kit.textFieldStyle.labelStyle.font
            color: sheet.kit.textFieldStyle.labelStyle.color
        }
        AppKitItemGroup {
            objectName: "discountRequestManagerList"
            Layout.fillWidth: true
            isDark: sheet.isDark
            framed: true

            Repeater {
                model: sheet.session.managerRows

                ManagerRow {
                    required property var modelData

                    objectName: "discountRequestManagerRow"
                    width: parent.width
                    isDark: sheet.isDark
                    name: modelData.name
                    email: modelData.email
                    selected: modelData.id === sheet.session.selectedManagerId
                    tapAction: () => sheet.session.selectManager(modelData.id)
                }
            }
        }
        AppTextArea {
            id: reasonField
            objectName: "discountRequestReasonField"
            Layout.fillWidth: true
            Layout.topMargin: 16
            isDark: sheet.isDark
            label: LabelTranslation.translate("discount_request_reason_label")
            hint: LabelTranslation.translate("discount_request_reason_hint")
            textCapitalization: AppInputKeyboard.Sentences
            maxLength: sheet.session.maxReasonLength
            minLines: 3
            maxLines: 4
            enabled: !sheet.submitting
            onTextChanged: sheet.session.reason = text
        }
    }
}
