import QtQuick
import Quorvalin

// The member's active session and device, for managers and the root user: six rows, each "-"
// while the session loads. The IP address can be selected and copied.
OfferDetailSectionCard {
    id: card

    property UserFormController form: null
    readonly property var labels: form ? form.sessionLabels : ({})

    objectName: "userFormSessionCard"
    titleKey: "user_session_title"
    useTitleCase: true
    useSectionLabelStyle: true
    rows: [
        { label: LabelTranslation.translate("user_session_status"), value: labels.status || "-" },
        { label: LabelTranslation.translate("user_session_last_seen"), value: labels.lastSeen || "-" },
        { label: LabelTranslation.translate("user_session_device"), value: labels.device || "-" },
        { label: LabelTranslation.translate("user_session_os"), value: labels.os || "-" },
        { label: LabelTranslation.translate("user_session_ip"), value: labels.ip || "-", isSelectable: (labels.ip || "-") !== "-" },
        { label: LabelTranslation.translate("user_session_app_version"), value: labels.appVersion || "-" },
    ]
}
