#pragma once

#include "common/app_input/app_input_keyboard.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// How a field of an AuthFormInputGroup asks for the keyboard. Stateless; QML calls the same
// functions on the singleton.
class AuthFormFieldRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // A field spec without its own keyboard action.
    static constexpr int kNoAction = -1;

    // E-mail keyboard for an e-mail field; hidden fields keep the plain keyboard (no visible-
    // password keyboard here), which the field's hidden echo covers.
    Q_INVOKABLE static quorvalin::AppInputKeyboard::Type keyboardType(bool isEmail, bool obscureText);
    // Never for addresses and passwords; sentences for plain text.
    Q_INVOKABLE static quorvalin::AppInputKeyboard::Capitalization capitalization(bool isEmail, bool obscureText);
    // The spec's action (a Qt::EnterKeyType); without one, done for the last field, next before.
    Q_INVOKABLE static int keyboardAction(int specAction, int index, int count);
    // hintLists: each field's autofill hints. True when any field has one: only then do the
    // fields form one credentials group (the platform would offer and save them together).
    Q_INVOKABLE static bool usesAutofillGroup(const QVariantList &hintLists);
};

} // namespace quorvalin
