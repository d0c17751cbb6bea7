#pragma once

#include "core/utils/text_edit_value.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvalin {

class AppTextInputFormatter;

// Runs a text field's input formatters on the user's edits, never on text the program sets.
//   AppInputFormatterBridge { target: field; formatters: root.inputFormatters; maxLength: 50 }
// target is a TextInput (TextField), whose textEdited marks the user's edits, or a TextEdit
// (TextArea), whose edits are the text changes made while it handles a key, input-method, mouse
// or drop event. Each edit passes the value installed last (by the bridge or by the program) and
// the edited value through the formatters in order, then through the length limit, and the
// result is installed. Nothing runs while an input method composes (preeditText not empty).
// Formatters are QObjects that implement AppTextInputFormatter (see there); other objects in the
// list are skipped.
class AppInputFormatterBridge : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(QList<QObject *> formatters READ formatters WRITE setFormatters NOTIFY formattersChanged)
    // At most this many characters (user-perceived, so a surrogate pair or an accent stays whole);
    // negative for no limit.
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength NOTIFY maxLengthChanged)

public:
    explicit AppInputFormatterBridge(QObject *parent = nullptr);
    ~AppInputFormatterBridge() override;

    // The formatters in order, then the length limit (see limitLength).
    static TextEditValue applyFormatters(const QList<const AppTextInputFormatter *> &formatters,
                                         const TextEditValue &oldValue, const TextEditValue &newValue,
                                         int maxLength);
    // newValue cut to at most maxLength characters (grapheme clusters), the selection clamped;
    // the old value when it was already full, so typing into a full field changes nothing.
    static TextEditValue limitLength(const TextEditValue &oldValue, const TextEditValue &newValue, int maxLength);

    QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *target);
    QList<QObject *> formatters() const;
    void setFormatters(const QList<QObject *> &formatters);
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int maxLength);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void targetChanged();
    void formattersChanged();
    void maxLengthChanged();
    // After the bridge installed a formatted value (the field's own signals follow the install).
    void formatted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void onUserEdit();
    void onTextChanged();

private:
    void attach();
    void detach();
    TextEditValue currentValue() const;
    void install(const TextEditValue &value);
    QList<const AppTextInputFormatter *> activeFormatters() const;

    QPointer<QQuickItem> m_target;
    QList<QPointer<QObject>> m_formatters;
    int m_maxLength = -1;
    bool m_complete = false;
    // TextInput reports edits itself; TextEdit's edits are found through its events.
    bool m_targetReportsEdits = false;
    int m_userEventDepth = 0;
    bool m_editedDuringEvent = false;
    bool m_installing = false;
    // The value last installed, by the bridge or by the program; the "old" value of an edit.
    TextEditValue m_installed;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace quorvalin
