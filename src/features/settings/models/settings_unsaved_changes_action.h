#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The choice of the unsaved-changes sheet; none when it was cancelled or dismissed.
namespace SettingsUnsavedChanges {
Q_NAMESPACE
QML_NAMED_ELEMENT(SettingsUnsavedChanges)

enum SettingsUnsavedChangesAction { Discard, Save };
Q_ENUM_NS(SettingsUnsavedChangesAction)

} // namespace SettingsUnsavedChanges

} // namespace quorvalin
