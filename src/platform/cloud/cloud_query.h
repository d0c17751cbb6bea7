#pragma once

#include "platform/cloud/cloud_map.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

enum class CloudFilterOperator {
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    ArrayContains,
    ArrayContainsAny,
    In,
    NotIn,
    NotNull,
};

// A query on one collection: filters (all must hold), orderings, and a limit from the front or
// from the back. Values, built by copy: query.where(...).orderBy(...).limit(...).
// A document without a filtered or ordered field is left out. Equal sort keys fall back to the
// document id, ascending. Without ordering, documents come in id order.
class CloudQuery {
public:
    struct Filter {
        QString field; // dotted path
        CloudFilterOperator op;
        CloudValue value;
    };
    struct Order {
        QString field;
        bool descending = false;
    };

    CloudQuery() = default;
    explicit CloudQuery(QString collectionPath) : m_collection(std::move(collectionPath)) {}

    CloudQuery where(const QString &field, CloudFilterOperator op, const CloudValue &value = {}) const;
    // Operator as text: "==", "!=", "<", "<=", ">", ">=", "array-contains", "array-contains-any",
    // "in", "not-in", "not-null"; anything else fails with "invalid-argument".
    CloudQuery where(const QString &field, const QString &op, const CloudValue &value = {}) const;
    CloudQuery orderBy(const QString &field, bool descending = false) const;
    CloudQuery limit(int count) const;
    CloudQuery limitToLast(int count) const;

    const QString &collectionPath() const { return m_collection; }
    const std::vector<Filter> &filters() const { return m_filters; }
    const std::vector<Order> &orders() const { return m_orders; }
    std::optional<int> limitCount() const { return m_limit; }
    bool limitsToLast() const { return m_limitToLast; }

    // Fails with "invalid-argument" for a bad path, field, operator value or limit.
    void validate() const;

    static CloudFilterOperator operatorFromText(const QString &text);
    static QString operatorText(CloudFilterOperator op);
    // Whether a field value (nothing when the field is absent) passes one filter.
    static bool matches(const Filter &filter, const CloudValue *fieldValue);
    bool matches(const CloudMap &data) const;

private:
    QString m_collection;
    std::vector<Filter> m_filters;
    std::vector<Order> m_orders;
    std::optional<int> m_limit;
    bool m_limitToLast = false;
};

} // namespace quorvalin
