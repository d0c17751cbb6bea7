/*
 * Chooses keyboard, capitalization, enter key and autofill grouping from the values a form passes
 * in, keeping no state between calls.
 */
#include "features/auth/widgets/auth_form_field_rules.h"

#include <QStringList>

namespace quorvalin {

AppInputKeyboard::Type AuthFormFieldRules::keyboardType(bool isEmail, bool)
{
    return isEmail ? AppInputKeyboard::Type::Email : AppInputKeyboard::Type::Text;
}

AppInputKeyboard::Capitalization AuthFormFieldRules::capitalization(bool isEmail, bool obscureText)
{
    return isEmail || obscureText ? AppInputKeyboard::Capitalization::None : AppInputKeyboard::Capitalization::Sentences;
}

int AuthFormFieldRules::keyboardAction(int specAction, int index, int count)
{
    if (specAction != kNoAction)
        return specAction;
    // With three fields, index 0 and 1 give next and index 2 gives done; a single field gives
    // done.
    return index >= count - 1 ? Qt::EnterKeyDone : Qt::EnterKeyNext;
}

bool AuthFormFieldRules::usesAutofillGroup(const QVariantList &hintLists)
{
    for (const QVariant &hints : hintLists) {
        // A value that does not convert to a string list counts as no hints.
        if (!hints.toStringList().isEmpty())
            return true;
    }
    return false;
}

} // namespace quorvalin
