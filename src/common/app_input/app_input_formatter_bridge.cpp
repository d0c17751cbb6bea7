/*
 * Rewrites a text item's content after a user's edit by passing it through formatters and a length
 * limit. attach wires the target once componentComplete has run: the item's edit signal, or the
 * event filter together with onTextChanged, leads to onUserEdit, which runs applyFormatters and
 * installs a result that differs. m_installed is the old value of the next edit, so program
 * changes update it too. m_installing keeps the bridge from reacting to its own writes.
 */
#include "common/app_input/app_input_formatter_bridge.h"

#include "common/app_input/app_text_input_formatter.h"

#include <QEvent>
#include <QMetaMethod>
#include <QTextBoundaryFinder>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace quorvalin {

namespace {

// The text position after the first count grapheme clusters of text.
int graphemeBoundaryAfter(const QString &text, int count)
{
    // Positions count UTF-16 units: for an e followed by a combining accent and then x, count 1
    // gives 2. A text with fewer clusters gives its end.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    qsizetype at = 0;
    while (seen < count) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        at = next;
        ++seen;
    }
    return int(at);
}

int graphemeCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() >= 0)
        ++count;
    return count;
}

bool isUserEditEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

AppInputFormatterBridge::AppInputFormatterBridge(QObject *parent) : QObject(parent) {}

AppInputFormatterBridge::~AppInputFormatterBridge()
{
    detach();
}

TextEditValue AppInputFormatterBridge::applyFormatters(const QList<const AppTextInputFormatter *> &formatters,
                                                       const TextEditValue &oldValue, const TextEditValue &newValue,
                                                       int maxLength)
{
    TextEditValue value = newValue;
    // The formatters chain on value, but each is handed the same oldValue, the field before the
    // edit.
    for (const AppTextInputFormatter *formatter : formatters)
        value = formatter->formatEditUpdate(oldValue, value);
    return limitLength(oldValue, value, maxLength);
}

TextEditValue AppInputFormatterBridge::limitLength(const TextEditValue &oldValue, const TextEditValue &newValue,
                                                   int maxLength)
{
    // A text never has more clusters than UTF-16 units, so the size test spares short texts the
    // boundary walk.
    if (maxLength < 0 || newValue.text.size() <= maxLength || graphemeCount(newValue.text) <= maxLength)
        return newValue;
    if (graphemeCount(oldValue.text) == maxLength)
        return oldValue;
    // With a limit of 3, an old ab and a pasted abcde give abc here, and a caret at 5 is clamped
    // to 3; an old abc would have been returned above.
    const QString text = newValue.text.left(graphemeBoundaryAfter(newValue.text, maxLength));
    const int length = int(text.size());
    return {text, std::clamp(newValue.selectionBase, 0, length), std::clamp(newValue.selectionExtent, 0, length)};
}

void AppInputFormatterBridge::setTarget(QQuickItem *target)
{
    if (target == m_target)
        return;
    // detach works on m_target, so it has to run before the new target replaces the old one.
    detach();
    m_target = target;
    if (m_complete)
        attach();
    Q_EMIT targetChanged();
}

QList<QObject *> AppInputFormatterBridge::formatters() const
{
    QList<QObject *> objects;
    for (const QPointer<QObject> &object : m_formatters)
        objects.append(object.data());
    return objects;
}

void AppInputFormatterBridge::setFormatters(const QList<QObject *> &formatters)
{
    if (formatters == this->formatters())
        return;
    m_formatters.clear();
    for (QObject *object : formatters)
        m_formatters.append(object);
    Q_EMIT formattersChanged();
}

void AppInputFormatterBridge::setMaxLength(int maxLength)
{
    if (maxLength == m_maxLength)
        return;
    m_maxLength = maxLength;
    Q_EMIT maxLengthChanged();
}

void AppInputFormatterBridge::componentComplete()
{
    // QML calls this after the initial properties are set; until then setTarget only stores the
    // target.
    m_complete = true;
    attach();
}

void AppInputFormatterBridge::attach()
{
    if (!m_target)
        return;
    const QMetaObject *meta = m_target->metaObject();
    const int editedIndex = meta->indexOfSignal("textEdited()");
    const int changedIndex = meta->indexOfSignal("textChanged()");
    if (changedIndex < 0) {
        qWarning("AppInputFormatterBridge: the target has no text to format");
        return;
    }
    const QMetaObject *own = metaObject();
    m_connections.append(connect(m_target, meta->method(changedIndex), this,
                                 own->method(own->indexOfSlot("onTextChanged()"))));
    m_targetReportsEdits = editedIndex >= 0;
    if (m_targetReportsEdits)
        m_connections.append(connect(m_target, meta->method(editedIndex), this,
                                     own->method(own->indexOfSlot("onUserEdit()"))));
    else
        m_target->installEventFilter(this);
    // The text present at attach becomes the first old value and is not formatted.
    m_installed = currentValue();
}

void AppInputFormatterBridge::detach()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (m_target)
        m_target->removeEventFilter(this);
    m_userEventDepth = 0;
    m_editedDuringEvent = false;
}

bool AppInputFormatterBridge::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_target || m_targetReportsEdits || !isUserEditEvent(event->type()))
        return QObject::eventFilter(watched, event);
    // The item handles the event here, so that the text changes it makes are known as the
    // user's; returning true keeps it from handling the event a second time. The edit is
    // formatted once the item has finished with the event, not in the middle of its handling.
    ++m_userEventDepth;
    // Called through QObject, where event is public; the direct call also bypasses event filters,
    // so this one is not entered again for the same event.
    watched->event(event);
    // Only the outermost event formats, after nested ones have returned; the flag is cleared first
    // so that one edit is handled once.
    if (--m_userEventDepth == 0 && std::exchange(m_editedDuringEvent, false))
        onUserEdit();
    return true;
}

TextEditValue AppInputFormatterBridge::currentValue() const
{
    const QString text = m_target->property("text").toString();
    const int cursor = m_target->property("cursorPosition").toInt();
    const int start = m_target->property("selectionStart").toInt();
    const int end = m_target->property("selectionEnd").toInt();
    // The caret is the selection's moving end; the selection is stale while an edit is reported.
    if (start != end && cursor == end)
        return {text, start, end};
    // Start 2, end 5 and cursor 2 give base 5 and extent 2, a selection made backwards. A cursor
    // at neither end drops the selection.
    if (start != end && cursor == start)
        return {text, end, start};
    return {text, cursor, cursor};
}

void AppInputFormatterBridge::onUserEdit()
{
    if (m_installing || !m_target)
        return;
    const TextEditValue edited = currentValue();
    // The composition is left alone, but m_installed still follows the field, so the next edit is
    // compared with this value.
    if (!m_target->property("preeditText").toString().isEmpty()) {
        m_installed = edited;
        return;
    }
    const TextEditValue result = applyFormatters(activeFormatters(), m_installed, edited, m_maxLength);
    if (result == edited) {
        m_installed = edited;
        return;
    }
    install(result);
    Q_EMIT formatted();
}

// For a target that reports edits, onUserEdit has to run before this slot; otherwise m_installed
// would already hold the edited text as the old value.
void AppInputFormatterBridge::onTextChanged()
{
    if (m_installing || !m_target)
        return;
    // The change is only marked here; eventFilter has it formatted later, and m_installed must
    // keep the old value until then.
    if (!m_targetReportsEdits && m_userEventDepth > 0) {
        m_editedDuringEvent = true;
        return;
    }
    // The program set the text (or a reported edit echoes what was just installed).
    if (m_target->property("text").toString() != m_installed.text)
        m_installed = currentValue();
}

void AppInputFormatterBridge::install(const TextEditValue &value)
{
    // Writing the properties can call both slots before it returns; the flag makes them ignore
    // those calls.
    m_installing = true;
    if (m_target->property("text").toString() != value.text)
        m_target->setProperty("text", value.text);
    // The caret or selection is set after the text, because replacing the text moves it.
    if (value.selectionBase == value.selectionExtent) {
        m_target->setProperty("cursorPosition", value.selectionExtent);
    } else {
        QMetaObject::invokeMethod(m_target, "select", Q_ARG(int, std::min(value.selectionBase, value.selectionExtent)),
                                  Q_ARG(int, std::max(value.selectionBase, value.selectionExtent)));
    }
    m_installing = false;
    m_installed = value;
}

QList<const AppTextInputFormatter *> AppInputFormatterBridge::activeFormatters() const
{
    QList<const AppTextInputFormatter *> active;
    for (const QPointer<QObject> &object : m_formatters) {
        // The cast gives null for deleted objects and for those without the interface, so
        // applyFormatters can call each entry unchecked.
        if (const auto *formatter = qobject_cast<AppTextInputFormatter *>(object.data()))
            active.append(formatter);
    }
    return active;
}

} // namespace quorvalin
