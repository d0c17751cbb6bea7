/*
 * Turns one write into the document that results from it, and refuses malformed writes beforehand.
 * validate() walks the sent values recursively and throws on bad names, misplaced sentinels or too
 * much nesting. apply() then computes the new document from the stored one and the commit time,
 * replacing sentinels by plain values on the way. It repeats none of the sentinel checks, so
 * validate() has to come first: an increment without an operand would be dereferenced here.
 * Nothing is stored by this code; the result is handed back to the caller.
 */
#include "platform/cloud/cloud_write.h"

#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_path.h"

#include <QSet>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

namespace quorvalin {

namespace {

using Kind = CloudValue::Sentinel::Kind;

// Values are equal exactly when compare() answers 0, a total order: sorted, an array's elements
// are found in logarithmic time, and union and remove stay fast for long arrays.
struct ValueOrder {
    // Numbers compare by value across types, so integer 1 and double 1.0 count as the same element
    // in union and remove.
    bool operator()(const CloudValue *a, const CloudValue *b) const { return CloudValue::compare(*a, *b) < 0; }
};

// Two integers give an integer; as soon as one side is a double, the result is a double.
CloudValue addNumbers(const CloudValue &base, const CloudValue &by)
{
    if (base.isInteger() && by.isInteger()) {
        qint64 sum;
        if (!__builtin_add_overflow(base.toInteger(), by.toInteger(), &sum))
            return sum;
        // An integer sum that does not fit stops at the limit instead of wrapping. Only operands
        // of the same sign can overflow, so the sign of by alone tells which limit was passed: the
        // largest integer plus 1 stays the largest integer.
        return by.toInteger() > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    // Widening an integer beyond 2^53 to a double may round it.
    return base.toDouble() + by.toDouble();
}

CloudMap resolveMap(const CloudMap &map, CloudTimestamp commitTime);

// A field value with its sentinels resolved against the stored value; nothing deletes the field.
std::optional<CloudValue> resolve(const CloudValue &value, const CloudValue *existing, CloudTimestamp commitTime)
{
    // Only sentinels look at existing; a plain value replaces whatever was stored.
    if (const CloudValue::Sentinel *sentinel = value.sentinel()) {
        switch (sentinel->kind) {
        case Kind::ServerTimestamp:
            return CloudValue(commitTime);
        case Kind::DeleteField:
            return std::nullopt;
        case Kind::Increment:
            // A missing or non-numeric stored value counts as no value, and the field becomes the
            // operand itself: increment 5 on a text gives 5.
            return existing && existing->isNumber() ? addNumbers(*existing, *sentinel->operand) : *sentinel->operand;
        case Kind::ArrayUnion: {
            const CloudArray none;
            // A stored value that is not an array reads as an empty one, so the union starts
            // afresh and replaces it.
            const CloudArray &stored = existing ? existing->toArray() : none;
            CloudArray result = stored;
            // Points at the stored and the sent elements, which stay put while the result grows.
            std::set<const CloudValue *, ValueOrder> present;
            for (const CloudValue &element : stored)
                present.insert(&element);
            for (const CloudValue &element : sentinel->elements) {
                // insert() reports whether the element was new, which also drops repeats among the
                // sent ones: [1, 1] united with [2, 2, 1] gives [1, 1, 2]. Repeats already stored
                // stay, and new elements keep the order they were sent in.
                if (present.insert(&element).second)
                    result.push_back(element);
            }
            return CloudValue(std::move(result));
        }
        case Kind::ArrayRemove: {
            CloudArray result = existing && existing->isArray() ? existing->toArray() : CloudArray();
            std::vector<const CloudValue *> removed;
            removed.reserve(sentinel->elements.size());
            for (const CloudValue &element : sentinel->elements)
                removed.push_back(&element);
            std::sort(removed.begin(), removed.end(), ValueOrder());
            // Every equal element goes, not just the first: [1, 2, 1] without [1] gives [2]. The
            // search needs removed sorted by the same order.
            std::erase_if(result, [&](const CloudValue &element) { return std::binary_search(removed.begin(), removed.end(), &element, ValueOrder()); });
            return CloudValue(std::move(result));
        }
        }
    }
    // A map without sentinels skips the rebuild and is returned as it came.
    if (value.isMap() && value.containsSentinel())
        return CloudValue(resolveMap(value.toMap(), commitTime));
    return value;
}

// Resolves a map that replaces what was stored, hence no existing values: an increment by 5 inside
// it gives 5 and a union starts empty. Fields that resolve to nothing are left out. Keys come from
// another map and are already distinct, so they can be appended unchecked.
CloudMap resolveMap(const CloudMap &map, CloudTimestamp commitTime)
{
    CloudMap result;
    result.reserve(map.size());
    for (const auto &[key, value] : map) {
        if (std::optional<CloudValue> resolved = resolve(value, nullptr, commitTime))
            result.appendUnchecked(key, std::move(*resolved));
    }
    return result;
}

// Merges changes into base, going down only where both sides hold a map. {"a": 1, "b": {"c": 2,
// "d": 3}} merged with {"b": {"c": delete}} gives {"a": 1, "b": {"d": 3}}. An empty map merged
// into a stored map changes nothing, while one sent over a number replaces it.
CloudMap mergeMaps(CloudMap base, const CloudMap &changes, CloudTimestamp commitTime)
{
    // Deleted fields leave in one pass at the end, not one shift of the entries each. A key comes
    // once in changes, so nothing reads a deleted field before then.
    QSet<QString> deleted;
    for (const auto &[key, value] : changes) {
        const CloudValue *existing = base.find(key);
        if (value.isMap() && existing && existing->isMap()) {
            base.insert(key, mergeMaps(existing->toMap(), value.toMap(), commitTime));
            continue;
        }
        // existing points into base, so the value is resolved before insert() may move the
        // entries.
        if (std::optional<CloudValue> resolved = resolve(value, existing, commitTime))
            base.insert(key, std::move(*resolved));
        else if (existing)
            deleted.insert(key);
    }
    if (deleted.isEmpty())
        return base;
    CloudMap kept;
    // Only keys found in base enter deleted, so the difference cannot go below zero.
    kept.reserve(base.size() - int(deleted.size()));
    for (const auto &[key, value] : base) {
        if (!deleted.contains(key))
            kept.appendUnchecked(key, value);
    }
    return kept;
}

// depth: the maps and arrays enclosing the value below the document.
void checkValue(const CloudValue &value, bool allowDelete, bool insideArray, int depth);

void checkNesting(int containerDepth)
{
    if (containerDepth > CloudValue::kMaxNestingDepth)
        throw CloudException::invalidArgument(QStringLiteral("maps and arrays nest at most %1 levels").arg(CloudValue::kMaxNestingDepth));
}

// A map passes insideArray on unchanged, so a sentinel is also refused in a map that lies in an
// array.
void checkMap(const CloudMap &map, bool allowDelete, bool insideArray, int depth)
{
    for (const auto &[key, element] : map) {
        if (key.isEmpty())
            throw CloudException::invalidArgument(QStringLiteral("empty field name"));
        checkValue(element, allowDelete, insideArray, depth);
    }
}

void checkValue(const CloudValue &value, bool allowDelete, bool insideArray, int depth)
{
    if (const CloudValue::Sentinel *sentinel = value.sentinel()) {
        if (insideArray)
            throw CloudException::invalidArgument(QStringLiteral("a write sentinel inside an array"));
        if (sentinel->kind == Kind::DeleteField && !allowDelete)
            throw CloudException::invalidArgument(QStringLiteral("delete-field only in merges and updates"));
        if (sentinel->kind == Kind::Increment && !(sentinel->operand && sentinel->operand->isNumber()))
            throw CloudException::invalidArgument(QStringLiteral("increment needs a number"));
        // The elements are checked as array content, which refuses sentinels among them.
        if (sentinel->kind == Kind::ArrayUnion || sentinel->kind == Kind::ArrayRemove) {
            // The elements end up in an array at the sentinel's place.
            checkNesting(depth + 1);
            for (const CloudValue &element : sentinel->elements)
                checkValue(element, false, true, depth + 1);
        }
        return;
    }
    // allowDelete no longer matters below an array, since insideArray refuses every sentinel there
    // first.
    if (value.isArray()) {
        checkNesting(depth + 1);
        for (const CloudValue &element : value.toArray())
            checkValue(element, false, true, depth + 1);
    } else if (value.isMap()) {
        checkNesting(depth + 1);
        checkMap(value.toMap(), allowDelete, insideArray, depth + 1);
    }
}

} // namespace

QStringList CloudWrite::splitFieldPath(const QString &dottedPath)
{
    const QStringList segments = dottedPath.split(QLatin1Char('.'));
    for (const QString &segment : segments) {
        if (segment.isEmpty())
            throw CloudException::invalidArgument(QStringLiteral("empty segment in field path"));
    }
    return segments;
}

void CloudWrite::validate() const
{
    // Called only for the exception it throws when path does not name a document.
    CloudPath::document(path);
    switch (kind) {
    case Kind::Set:
        checkMap(data, false, false, 0);
        break;
    case Kind::SetMerge:
        checkMap(data, true, false, 0);
        break;
    case Kind::Update:
        if (fields.empty())
            throw CloudException::invalidArgument(QStringLiteral("an update without fields"));
        for (const auto &[field, value] : fields) {
            // "a.b" = v puts v inside the map at a.
            const int depth = int(splitFieldPath(field).size()) - 1;
            // The path's leading segments are maps themselves. "a.b" = 5 has depth 1; "a.b" = {}
            // adds a level and is checked as 2.
            checkNesting(depth);
            if (value.isMap()) {
                checkNesting(depth + 1);
                // A map sent to a field replaces the stored one whole, so delete-field has nothing
                // to delete inside it. As the field's own value it is allowed, in the other
                // branch.
                for (const auto &entry : value.toMap())
                    checkValue(entry.second, false, false, depth + 1);
            } else {
                checkValue(value, true, false, depth);
            }
        }
        break;
    case Kind::Delete:
        break;
    }
}

std::optional<CloudMap> CloudWrite::apply(const std::optional<CloudMap> &existing, CloudTimestamp commitTime) const
{
    // Inside the members Kind is the write's own enum, which hides the alias for sentinel kinds
    // above.
    switch (kind) {
    case Kind::Set:
        // Most sets carry no sentinel: the document is stored as sent, without a copy.
        if (!CloudValue(data).containsSentinel())
            return data;
        return resolveMap(data, commitTime);
    case Kind::SetMerge:
        // A merge into a missing document starts from an empty map and so creates it.
        return mergeMaps(existing ? *existing : CloudMap(), data, commitTime);
    case Kind::Update: {
        if (!existing)
            throw CloudException::notFound(QStringLiteral("no document to update: ") + path);
        CloudMap result = *existing;
        for (const auto &[field, value] : fields) {
            const QStringList segments = splitFieldPath(field);
            // Fields apply in order and each looks at the result so far: "n" = 1 followed by "n" =
            // increment 2 gives 3. The value is resolved before result changes, because findPath()
            // answers with a pointer.
            std::optional<CloudValue> resolved = resolve(value, result.findPath(field), commitTime);
            if (resolved)
                result.setPath(segments, std::move(*resolved));
            else
                result.removePath(segments);
        }
        return result;
    }
    case Kind::Delete:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace quorvalin
