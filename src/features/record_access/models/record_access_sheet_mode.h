#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Which body the record access sheet shows. QML: RecordAccessSheetMode.Manage, .PickUser.
namespace RecordAccessSheetModes {
Q_NAMESPACE
QML_NAMED_ELEMENT(RecordAccessSheetMode)

enum class Value { Manage, PickUser };
Q_ENUM_NS(Value)

} // namespace RecordAccessSheetModes

using RecordAccessSheetMode = RecordAccessSheetModes::Value;

} // namespace quorvalin
