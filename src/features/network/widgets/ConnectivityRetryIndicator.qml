import QtQuick
import Quorvalin

// The spinner in the retry button's place while a check runs.
AppCircularProgress {
    property bool isDark: false

    size: 18
    strokeWidth: 2
    color: AppUiColorConstants.actionBg(isDark)
}
