#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// What a snack bar says: a confirmation or note, a warning, or a failure. QML reaches it as
// AppSnackBarType.Info, .Warning, .Alert.
namespace AppSnackBarTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(AppSnackBarType)

enum class Value { Info, Warning, Alert };
Q_ENUM_NS(Value)

} // namespace AppSnackBarTypes

using AppSnackBarType = AppSnackBarTypes::Value;

} // namespace quorvalin
