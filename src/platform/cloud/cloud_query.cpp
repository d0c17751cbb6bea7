/*
 * Builds queries step by step, checks them and tests single documents against them. Each builder
 * method returns a changed copy and accepts its arguments unchecked, except that an operator given
 * as text must be known. validate() does the remaining checks and throws at the first violation.
 * matches() relies on them, for example on list operators holding arrays; it decides on one
 * document alone, so sorting and limits play no part in it.
 */
#include "platform/cloud/cloud_query.h"

#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_path.h"

#include <algorithm>

namespace quorvalin {

namespace {

constexpr int kMaxListOperands = 30;

// The operators whose operand is a list of candidates. ArrayContains is not one: its operand is a
// single element.
bool isListOperator(CloudFilterOperator op)
{
    return op == CloudFilterOperator::In || op == CloudFilterOperator::NotIn || op == CloudFilterOperator::ArrayContainsAny;
}

void checkFieldPath(const QString &field)
{
    if (field.isEmpty())
        throw CloudException::invalidArgument(QStringLiteral("empty field path"));
    // Empty parts are kept by the split, so ".a", "a." and "a..b" all fail here.
    for (const QStringView segment : QStringView(field).split(QLatin1Char('.'))) {
        if (segment.isEmpty())
            throw CloudException::invalidArgument(QStringLiteral("empty segment in field path"));
    }
}

bool containsEqual(const CloudArray &array, const CloudValue &value)
{
    return std::any_of(array.begin(), array.end(), [&](const CloudValue &element) { return element == value; });
}

} // namespace

CloudQuery CloudQuery::where(const QString &field, CloudFilterOperator op, const CloudValue &value) const
{
    // The query it is called on stays as it was, so one base query can be extended in several
    // ways. Filters add up, and a document must pass them all.
    CloudQuery copy = *this;
    copy.m_filters.push_back(Filter{field, op, value});
    return copy;
}

CloudQuery CloudQuery::where(const QString &field, const QString &op, const CloudValue &value) const
{
    // Unknown text throws here, before any copy is made.
    return where(field, operatorFromText(op), value);
}

CloudQuery CloudQuery::orderBy(const QString &field, bool descending) const
{
    CloudQuery copy = *this;
    copy.m_orders.push_back(Order{field, descending});
    return copy;
}

CloudQuery CloudQuery::limit(int count) const
{
    CloudQuery copy = *this;
    copy.m_limit = count;
    // The limit and its direction are shared with limitToLast(), so the later of the two calls
    // wins.
    copy.m_limitToLast = false;
    return copy;
}

CloudQuery CloudQuery::limitToLast(int count) const
{
    CloudQuery copy = *this;
    copy.m_limit = count;
    copy.m_limitToLast = true;
    return copy;
}

CloudFilterOperator CloudQuery::operatorFromText(const QString &text)
{
    static const std::pair<const char *, CloudFilterOperator> table[] = {
        {"==", CloudFilterOperator::Equal},
        {"!=", CloudFilterOperator::NotEqual},
        {"<", CloudFilterOperator::Less},
        {"<=", CloudFilterOperator::LessOrEqual},
        {">", CloudFilterOperator::Greater},
        {">=", CloudFilterOperator::GreaterOrEqual},
        {"array-contains", CloudFilterOperator::ArrayContains},
        {"array-contains-any", CloudFilterOperator::ArrayContainsAny},
        {"in", CloudFilterOperator::In},
        {"not-in", CloudFilterOperator::NotIn},
        {"not-null", CloudFilterOperator::NotNull},
    };
    // Compared exactly, so case and surrounding spaces count.
    for (const auto &[name, op] : table) {
        if (text == QLatin1String(name))
            return op;
    }
    throw CloudException::invalidArgument(QStringLiteral("unknown query operator: ") + text);
}

QString CloudQuery::operatorText(CloudFilterOperator op)
{
    switch (op) {
    case CloudFilterOperator::Equal: return QStringLiteral("==");
    case CloudFilterOperator::NotEqual: return QStringLiteral("!=");
    case CloudFilterOperator::Less: return QStringLiteral("<");
    case CloudFilterOperator::LessOrEqual: return QStringLiteral("<=");
    case CloudFilterOperator::Greater: return QStringLiteral(">");
    case CloudFilterOperator::GreaterOrEqual: return QStringLiteral(">=");
    case CloudFilterOperator::ArrayContains: return QStringLiteral("array-contains");
    case CloudFilterOperator::ArrayContainsAny: return QStringLiteral("array-contains-any");
    case CloudFilterOperator::In: return QStringLiteral("in");
    case CloudFilterOperator::NotIn: return QStringLiteral("not-in");
    case CloudFilterOperator::NotNull: return QStringLiteral("not-null");
    }
    // Reached only by a number outside the listed operators, which an enum can hold after a cast.
    return {};
}

void CloudQuery::validate() const
{
    // Called only for its checks; the parsed path is dropped. A collection path has an odd number
    // of segments, so "companies" passes and "companies/c1" throws.
    CloudPath::collection(m_collection);
    for (const Filter &filter : m_filters) {
        checkFieldPath(filter.field);
        // Takes NotNull as the highest operator: one added after it in the enumeration would be
        // refused here until this bound is moved.
        if (int(filter.op) < 0 || int(filter.op) > int(CloudFilterOperator::NotNull))
            throw CloudException::invalidArgument(QStringLiteral("unknown query operator"));
        if (filter.value.containsSentinel())
            throw CloudException::invalidArgument(QStringLiteral("a write sentinel in a query"));
        if (isListOperator(filter.op)) {
            // The type is tested first, so toArray() is only asked of an array.
            if (!filter.value.isArray() || filter.value.toArray().empty())
                throw CloudException::invalidArgument(CloudQuery::operatorText(filter.op) + QStringLiteral(" needs a non-empty array"));
            if (int(filter.value.toArray().size()) > kMaxListOperands)
                throw CloudException::invalidArgument(CloudQuery::operatorText(filter.op) + QStringLiteral(" takes at most 30 values"));
        }
    }
    for (const Order &order : m_orders)
        checkFieldPath(order.field);
    // No limit at all and a limit of 0 both pass.
    if (m_limit && *m_limit < 0)
        throw CloudException::invalidArgument(QStringLiteral("negative limit"));
    if (m_limitToLast && m_orders.empty())
        throw CloudException::invalidArgument(QStringLiteral("limitToLast needs an ordering"));
}

bool CloudQuery::matches(const Filter &filter, const CloudValue *value)
{
    // A missing field fails every operator, the negative ones too: NotEqual and NotIn do not match
    // a document that lacks the field. A field that is present but null goes on to the switch.
    if (!value)
        return false;
    switch (filter.op) {
    case CloudFilterOperator::Equal:
        return *value == filter.value;
    case CloudFilterOperator::NotEqual:
        return !(*value == filter.value);
    case CloudFilterOperator::Less:
    case CloudFilterOperator::LessOrEqual:
    case CloudFilterOperator::Greater:
    case CloudFilterOperator::GreaterOrEqual: {
        // Range filters only match values of the same type class (numbers form one class).
        if (value->typeOrder() != filter.value.typeOrder())
            return false;
        // Negative, zero or positive as the stored value sorts before, with or after the operand.
        const int c = CloudValue::compare(*value, filter.value);
        switch (filter.op) {
        case CloudFilterOperator::Less: return c < 0;
        case CloudFilterOperator::LessOrEqual: return c <= 0;
        case CloudFilterOperator::Greater: return c > 0;
        // Only GreaterOrEqual is left, as the outer cases let in just the four range operators.
        default: return c >= 0;
        }
    }
    case CloudFilterOperator::ArrayContains:
        return value->isArray() && containsEqual(value->toArray(), filter.value);
    case CloudFilterOperator::ArrayContainsAny:
        if (!value->isArray())
            return false;
        // One common element is enough: a stored [1, 2] matches the operand [2, 3] through the 2.
        return std::any_of(filter.value.toArray().begin(), filter.value.toArray().end(),
                           [&](const CloudValue &wanted) { return containsEqual(value->toArray(), wanted); });
    case CloudFilterOperator::In:
        // The roles are turned round from ArrayContains: the operand is the list, and the stored
        // value is looked for in it as a whole.
        return containsEqual(filter.value.toArray(), *value);
    case CloudFilterOperator::NotIn:
        return !containsEqual(filter.value.toArray(), *value);
    case CloudFilterOperator::NotNull:
        return !value->isNull();
    }
    return false;
}

bool CloudQuery::matches(const CloudMap &data) const
{
    for (const Filter &filter : m_filters) {
        if (!matches(filter, data.findPath(filter.field)))
            return false;
    }
    // Ordering also filters: a document without one of the ordered fields is left out, even when
    // it passes every filter. A null value counts as present, since only the lookup is tested.
    for (const Order &order : m_orders) {
        if (!data.findPath(order.field))
            return false;
    }
    return true;
}

} // namespace quorvalin
