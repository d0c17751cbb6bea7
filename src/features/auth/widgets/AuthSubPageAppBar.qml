import QtQuick
import Quorvalin

// The title bar of a page opened from the sign-in screen: the nested page header with the
// translated title, no actions, a back arrow when asked.
AppNestedPageHeader {
    property string titleKey

    title: LabelTranslation.translate(titleKey)
}
