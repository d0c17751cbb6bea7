import QtQuick
import Quorvalin

// The application's name, version and build, a short description, the contact address to copy,
// the legal documents and the rights notice with the year. A small progress mark until the
// package information has been read.
SettingsMosaroSubPageHost {
    id: page

    objectName: "aboutPage"
    isDark: AppSettings.isDark
    titleKey: "about_title"
    scrollView: list

    AboutPageController {
        id: controller
        Component.onCompleted: startLoading()
    }

    AppCircularProgress {
        objectName: "aboutLoading"
        anchors.centerIn: parent
        visible: controller.isLoading || !controller.hasMetadata
        size: 16
        strokeWidth: 2
        color: MosaroColorTokens.resolve(page.isDark).accent
    }

    SettingsSingleColumnPageBody {
        anchors.fill: parent
        visible: !controller.isLoading && controller.hasMetadata

        Flickable {
            id: list
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.implicitHeight + column.y + 24
            boundsBehavior: Flickable.DragAndOvershootBounds
            flickableDirection: Flickable.VerticalFlick
            clip: true

            Column {
                id: column
                readonly property var tokens: MosaroColorTokens.resolve(page.isDark)
                x: 4
                y: page.contentTopInset + 16
                width: list.width - 8
                spacing: 0

                Item { width: 1; height: 24 }
                AppBrandIcon {
                    objectName: "aboutAppIcon"
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 72
                }
                Item { width: 1; height: 12 }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: LabelTranslation.translate("app_name")
                    color: column.tokens.textPrimary
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 22
                    font.weight: Font.DemiBold
                }
                Item { width: 1; height: 8 }
                Text {
                    objectName: "aboutVersionLine"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: controller.versionLine
                    color: column.tokens.textMuted
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 13
                }
                Item { width: 1; height: 16 }
                SettingsGroupedSectionCard {
                    width: parent.width
                    isDark: page.isDark
                    titleKey: "about_app_section"

                    Text {
                        width: parent.width
                        text: LabelTranslation.translate("about_description")
                        wrapMode: Text.Wrap
                        lineHeight: 1.45
                        color: column.tokens.textPrimary
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.pixelSize: 14
                    }
                }
                Item { width: 1; height: 16 }
                SettingsGroupedSectionCard {
                    width: parent.width
                    isDark: page.isDark
                    titleKey: "about_contact_section"

                    AboutPageContactEmailField {
                        width: parent.width
                        isDark: page.isDark
                        controller: controller
                    }
                }
                Item { width: 1; height: 16 }
                SettingsGroupedSectionCard {
                    width: parent.width
                    isDark: page.isDark
                    titleKey: "about_legal_section"
                    inCard: false

                    LegalDocumentLinks {
                        width: parent.width
                        isDark: page.isDark
                        layout: LegalDocumentLinksLayout.Stacked
                    }
                }
                Item { width: 1; height: 24 }
                Text {
                    objectName: "aboutCopyright"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: controller.copyright
                    wrapMode: Text.Wrap
                    color: column.tokens.textMuted
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 12
                }
            }
        }
    }
}
