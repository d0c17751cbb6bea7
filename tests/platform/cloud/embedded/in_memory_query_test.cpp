/*
 * Asks each query twice, once of the store through the admin connection and once of
 * InMemoryQuery::run over a list held in memory, and expects the same ids in the same order. The
 * documents are committed in one batch and then read back, so the held list contains what the
 * store itself returned. Documents that do not belong in the answers are added to that list before
 * the queries run. The store's answer serves as the expected value; only the last check spells out
 * its ids.
 */
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/embedded/in_memory_query.h"

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

class InMemoryQueryTest : public CloudDatabaseTest {};

// Only ids are compared, in answer order, so a wrong order fails as surely as a missing document
// does.
QStringList memoryQueryIds(const std::vector<CloudDocumentSnapshot> &documents)
{
    QStringList ids;
    for (const CloudDocumentSnapshot &document : documents)
        ids.append(document.id);
    return ids;
}

} // namespace

// The cache answers queries in memory; on the same documents it must answer as the store does.
TEST_F(InMemoryQueryTest, AnswersAsTheStoredQueryRunnerOnTheSameDocuments)
{
    // Ids whose UTF-16 order differs from their UTF-8 order: the store orders by UTF-8 bytes.
    const QString fullwidth = QString(QChar(0xFF21));
    // U+FF21 is EF BC A1 in UTF-8 and sorts before this character's F0 9F 98 80. In UTF-16 this
    // one starts with the surrogate D83D, which is below FF21, so the order turns round.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    CloudWriteBatch seed;
    // Field n mixes integers, a double, text and a timestamp, so ordering must rank types. Equal
    // values, such as n 3 in q/c and q/f, leave the order to the id.
    seed.set("q/a", {{"n", 1}, {"s", "x"}, {"tags", CloudArray{"red", "blue"}}, {"maybe", CloudValue()}, {"group", 1}})
        .set("q/b", {{"n", 2.5}, {"s", "y"}, {"tags", CloudArray{"green"}}, {"maybe", 1}, {"city", "İzmir"}, {"group", 2}})
        .set("q/c", {{"n", 3}, {"s", "z"}, {"tags", CloudArray{}}, {"inner", CloudMap{{"flag", true}}}, {"group", 1}})
        .set("q/d", {{"n", "3"}, {"s", "x"}, {"group", 2}})
        .set("q/e", {{"s", "w"}, {"n", CloudTimestamp(5)}})
        .set("q/f", {{"n", 3}, {"s", "x"}, {"group", 1}})
        .set("q/" + fullwidth, {{"n", 2}, {"group", 1}})
        .set("q/" + emoji, {{"n", 2}, {"group", 1}})
        .set("q/a/sub/x", {{"n", 1}})
        .set("other/a", {{"n", 1}});
    ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    // Everything the cache might hold, the collection's documents among others and missing ones.
    std::vector<CloudDocumentSnapshot> held = valueOf(admin->query(CloudQuery("q"))).documents;
    // Documents a to f and the two non-ASCII ids; q/a/sub/x lies in a subcollection and must not
    // be counted.
    ASSERT_EQ(held.size(), 8u);
    held.push_back(valueOf(admin->get("q/a/sub/x")));
    held.push_back(valueOf(admin->get("other/a")));
    held.push_back(valueOf(admin->get("q/none")));

    const CloudQuery q("q");
    // Limits sit close to the counts: 7 drops one of the eight documents, so the default order
    // decides which, while group 2 matches only b and d, fewer than the 5 asked for.
    const struct {
        const char *name;
        CloudQuery query;
    } cases[] = {
        {"no query", q},
        {"==", q.where("n", "==", 1)},
        {"== across int and double", q.where("n", "==", 1.0)},
        {"!=", q.where("n", "!=", 1)},
        {"<", q.where("n", "<", 3)},
        {"<=", q.where("n", "<=", 3)},
        {">", q.where("n", ">", 1)},
        {">= keeps to numbers", q.where("n", ">=", 0)},
        {"> on text", q.where("s", ">", "x")},
        {"== on non-ASCII text", q.where("city", "==", "İzmir")},
        {"array-contains", q.where("tags", "array-contains", "blue")},
        {"array-contains-any", q.where("tags", "array-contains-any", CloudArray{"green", "red"})},
        {"in", q.where("s", "in", CloudArray{"x", "z"})},
        {"not-in", q.where("s", "not-in", CloudArray{"x", "z"})},
        {"not-null", q.where("maybe", "not-null")},
        {"== null", q.where("maybe", "==", CloudValue())},
        {"array equality", q.where("tags", "==", CloudArray{"green"})},
        {"nested field", q.where("inner.flag", "==", true)},
        {"two filters", q.where("s", "==", "x").where("group", "==", 1)},
        {"order across types", q.orderBy("n")},
        {"order descending", q.orderBy("n", true)},
        {"two orders", q.orderBy("group", true).orderBy("n")},
        {"equal keys fall back to the id", q.orderBy("group")},
        {"equal keys, descending", q.orderBy("group", true)},
        {"limit", q.orderBy("n").limit(3)},
        {"limit without order", q.limit(7)},
        {"limit to last", q.orderBy("n").limitToLast(3)},
        {"limit beyond the answer", q.where("group", "==", 2).orderBy("n").limitToLast(5)},
        {"limit zero", q.limit(0)},
        {"filter, order and limit", q.where("group", "==", 1).orderBy("n", true).limit(3)},
    };
    for (const auto &c : cases) {
        const QStringList stored = memoryQueryIds(valueOf(admin->query(c.query)).documents);
        EXPECT_EQ(memoryQueryIds(InMemoryQuery::run(c.query, held)), stored) << c.name;
    }
    // The case the id order must get right.
    EXPECT_EQ(memoryQueryIds(InMemoryQuery::run(q.where("n", "==", 2), held)), (QStringList{fullwidth, emoji}));
}
