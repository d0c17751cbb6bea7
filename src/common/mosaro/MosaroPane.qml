import QtQml
import Quorvalin

// One pane of a MosaroMultiPaneLayout. A pane with the same key (or, without keys, the same
// position and kind) keeps its view and its state while the row changes around it.
QtObject {
    // The record the pane shows ("offer-42"); empty when it has none.
    property string key: ""
    // The kind of pane; panes without keys are told apart by it. Defaults to the component.
    property string typeName: ""
    property Component component: null
}
