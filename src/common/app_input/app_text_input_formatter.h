#pragma once

#include "core/utils/text_edit_value.h"

#include <QObject>

namespace quorvalin {

// What the text fields' formatter bridge (AppInputFormatterBridge) calls on every user edit: the
// value the field held before the edit and the value the edit produced, giving the value to
// install. A formatter keeps nothing between edits and never throws, whatever was pasted.
//
// A formatter that QML hands to a field is a QObject that also implements this interface and
// names it in Q_INTERFACES, so the bridge finds it with qobject_cast:
//   class ContactPhoneInputFormatter : public QObject, public AppTextInputFormatter {
//       Q_OBJECT
//       QML_ELEMENT
//       Q_INTERFACES(quorvalin::AppTextInputFormatter)
//   public:
//       TextEditValue formatEditUpdate(const TextEditValue &oldValue,
//                                      const TextEditValue &newValue) const override;
//   };
//   AppLabeledTextField { inputFormatters: [ ContactPhoneInputFormatter { ... } ] }
class AppTextInputFormatter {
public:
    virtual ~AppTextInputFormatter() = default;
    virtual TextEditValue formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) const = 0;
};

} // namespace quorvalin

#define QuorvalinAppTextInputFormatter_iid "quorvalin.AppTextInputFormatter"
Q_DECLARE_INTERFACE(quorvalin::AppTextInputFormatter, QuorvalinAppTextInputFormatter_iid)
