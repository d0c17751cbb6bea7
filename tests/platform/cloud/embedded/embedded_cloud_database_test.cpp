/*
 * Exercises the cloud database through its handles: writes, batches, queries, transactions,
 * listeners, injected faults, triggers, callable functions and access rules. Most tests write and
 * read through admin; those about the caller use database after signInAs. The clock is the test's
 * own and is moved by hand. A listener gets its first snapshot from processEvents, while later
 * ones are there once the write has returned. Tests that need server code build a module and pass
 * it to reopen before they use it.
 */
#include "platform/cloud/cloud_test_support.h"

#include <QCoroTimer>
#include <QThread>

#include <atomic>
#include <semaphore>

#include <sqlite3.h>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// Shorthands over the admin handle. set expects the empty code, which stands for success, so a
// failed setup write shows up at once; ids reduces a result to its document ids and keeps their
// order, which the ordering tests rely on.
class EmbeddedCloudDatabaseTest : public CloudDatabaseTest {
protected:
    CloudDocumentSnapshot get(const QString &path) { return valueOf(admin->get(path)); }
    void set(const QString &path, const CloudMap &data) { EXPECT_EQ(codeOf(admin->set(path, data)), QString()); }
    QStringList ids(const CloudQuery &query)
    {
        QStringList result;
        for (const CloudDocumentSnapshot &document : valueOf(admin->query(query)).documents)
            result.append(document.id);
        return result;
    }
};

} // namespace

TEST_F(EmbeddedCloudDatabaseTest, SetGetReplaceAndDelete)
{
    EXPECT_FALSE(get("things/a").exists);
    set("things/a", {{"name", "first"}, {"count", 1}});
    CloudDocumentSnapshot snapshot = get("things/a");
    EXPECT_TRUE(snapshot.exists);
    EXPECT_EQ(snapshot.id, "a");
    EXPECT_EQ(snapshot.path, "things/a");
    EXPECT_EQ(snapshot.get("name").toText(), "first");

    set("things/a", {{"other", true}});
    snapshot = get("things/a");
    EXPECT_EQ(snapshot.data.keys(), QStringList{"other"}); // replaced, not merged
    // Replacing the data keeps the creation time and moves only the update time, so the two differ
    // after the second set.
    EXPECT_LT(snapshot.createTime, snapshot.updateTime);

    EXPECT_EQ(codeOf(admin->remove("things/a")), QString());
    EXPECT_FALSE(get("things/a").exists);
    EXPECT_EQ(codeOf(admin->remove("things/never")), QString()); // absent: no error
}

TEST_F(EmbeddedCloudDatabaseTest, MergeJoinsNestedMapsAndResolvesSentinels)
{
    set("things/m", {{"keep", 1},
                     {"nested", CloudMap{{"a", 1}, {"b", CloudMap{{"x", 1}, {"y", 2}}}}},
                     {"counter", 5},
                     {"tags", CloudArray{"a", "b"}},
                     {"gone", "soon"}});
    clock->advance(1s);
    // Nested maps are joined key by key: b goes from {x 1, y 2} to {x 1, y 20, z 30}. The counter
    // becomes 5 + 2 = 7, the union adds only "c" because "b" is already there, and an increment of
    // the missing field "fresh" creates it as the double 1.5.
    EXPECT_EQ(codeOf(admin->merge("things/m", {{"nested", CloudMap{{"b", CloudMap{{"y", 20}, {"z", 30}}}, {"c", 3}}},
                                               {"counter", CloudValue::increment(2)},
                                               {"tags", CloudValue::arrayUnion({"b", "c"})},
                                               {"gone", CloudValue::deleteField()},
                                               {"stamp", CloudValue::serverTimestamp()},
                                               {"fresh", CloudValue::increment(1.5)}})),
              QString());
    const CloudDocumentSnapshot snapshot = get("things/m");
    // Compared as an ordered list: fields that were there keep their place, new ones follow in the
    // order of the merge, and "gone" has dropped out.
    EXPECT_EQ(snapshot.data.keys(), (QStringList{"keep", "nested", "counter", "tags", "stamp", "fresh"}));
    EXPECT_EQ(snapshot.get("nested.a").toInteger(), 1);
    EXPECT_EQ(snapshot.get("nested.b.x").toInteger(), 1);
    EXPECT_EQ(snapshot.get("nested.b.y").toInteger(), 20);
    EXPECT_EQ(snapshot.get("nested.b.z").toInteger(), 30);
    EXPECT_EQ(snapshot.get("nested.c").toInteger(), 3);
    EXPECT_EQ(snapshot.get("counter").type(), CloudValueType::Integer);
    EXPECT_EQ(snapshot.get("counter").toInteger(), 7);
    EXPECT_TRUE(snapshot.get("tags") == CloudValue(CloudArray{"a", "b", "c"}));
    // A server timestamp resolves to the time of the commit itself, so it equals the document's
    // update time exactly.
    EXPECT_EQ(snapshot.get("stamp").toTimestamp(), snapshot.updateTime);
    EXPECT_EQ(snapshot.get("fresh").type(), CloudValueType::Double);

    // Removing "z", which the array does not hold, is no error. Adding 0.5 to the integer 7 turns
    // the field into a double.
    EXPECT_EQ(codeOf(admin->merge("things/m", {{"tags", CloudValue::arrayRemove({"a", "z"})}, {"counter", CloudValue::increment(0.5)}})),
              QString());
    EXPECT_TRUE(get("things/m").get("tags") == CloudValue(CloudArray{"b", "c"}));
    EXPECT_EQ(get("things/m").get("counter").type(), CloudValueType::Double);

    // Merging into a missing document creates it.
    EXPECT_EQ(codeOf(admin->merge("things/new", {{"a", 1}})), QString());
    EXPECT_TRUE(get("things/new").exists);
}

TEST_F(EmbeddedCloudDatabaseTest, UpdateSetsDottedFieldsAndNeedsTheDocument)
{
    // Unlike merge, update does not create a missing document.
    EXPECT_EQ(codeOf(admin->update("things/missing", {{"a", 1}})), "not-found");
    EXPECT_FALSE(get("things/missing").exists);

    set("things/u", {{"a", CloudMap{{"b", 1}, {"c", 2}}}, {"d", 4}});
    // Each dotted key reaches one field and leaves its siblings alone, so a.c survives. The
    // missing map "new" is created on the way to a.new.deep.
    EXPECT_EQ(codeOf(admin->update("things/u", {{"a.b", 10}, {"a.new.deep", true}, {"d", CloudValue::deleteField()}, {"e", CloudMap{{"f", 1}}}})),
              QString());
    const CloudDocumentSnapshot snapshot = get("things/u");
    EXPECT_EQ(snapshot.get("a.b").toInteger(), 10);
    EXPECT_EQ(snapshot.get("a.c").toInteger(), 2);
    EXPECT_TRUE(snapshot.get("a.new.deep").toBool());
    EXPECT_FALSE(snapshot.data.contains("d"));
    EXPECT_EQ(snapshot.get("e.f").toInteger(), 1);
}

TEST_F(EmbeddedCloudDatabaseTest, BadInputFailsClearlyAndWritesNothing)
{
    struct Case {
        const char *name;
        CloudWriteBatch batch;
    };
    std::vector<Case> cases;
    cases.push_back({"collection path", CloudWriteBatch().set("things", {{"a", 1}})});
    cases.push_back({"empty segment", CloudWriteBatch().set("things//x", {{"a", 1}})});
    cases.push_back({"dot segment", CloudWriteBatch().set("things/..", {{"a", 1}})});
    cases.push_back({"delete in plain set", CloudWriteBatch().set("things/x", {{"a", CloudValue::deleteField()}})});
    cases.push_back({"sentinel in array", CloudWriteBatch().set("things/x", {{"a", CloudArray{CloudValue::serverTimestamp()}}})});
    cases.push_back({"increment of text", CloudWriteBatch().merge("things/x", {{"a", CloudValue::increment("1")}})});
    // The first write is valid and only the second is bad, so an empty collection afterwards shows
    // that the good write was dropped too.
    cases.push_back({"empty field path", CloudWriteBatch().set("things/ok", {{"a", 1}}).update("things/ok", {{"a..b", 1}})});
    cases.push_back({"huge document", CloudWriteBatch().set("things/ok", {{"a", QByteArray(1100000, 'x')}})});
    CloudWriteBatch oversized;
    // The bound is inclusive, which makes 501 writes, one over the limit.
    for (int i = 0; i <= CloudWriteBatch::kMaxWrites; ++i)
        oversized.set(QStringLiteral("things/d%1").arg(i), {{"i", i}});
    cases.push_back({"501 writes", oversized});
    for (const Case &c : cases) {
        EXPECT_EQ(codeOf(admin->commit(c.batch)), "invalid-argument") << c.name;
        EXPECT_TRUE(valueOf(admin->query(CloudQuery("things"))).isEmpty()) << c.name;
    }
    // The query is built inside a coroutine so that an exception thrown while building or starting
    // it becomes the outcome of the task, where codeOf can read it. The lambda captures nothing
    // and takes the handle as a parameter, so the coroutine does not depend on the lambda object's
    // lifetime.
    EXPECT_EQ(codeOf([](auto db) -> QCoro::Task<void> { auto querying = db->query(CloudQuery("things").where("a", QStringLiteral("~="), 1)); co_await querying; }(admin)),
              "invalid-argument");
    // The "in" operator needs an array to compare with; a single number is refused.
    EXPECT_EQ(codeOf([](auto db) -> QCoro::Task<void> { auto querying = db->query(CloudQuery("things").where("a", CloudFilterOperator::In, 1)); co_await querying; }(admin)),
              "invalid-argument");
    EXPECT_EQ(codeOf([](auto db) -> QCoro::Task<void> { auto reading = db->get("things"); co_await reading; }(admin)), "invalid-argument");
}

namespace {

// Maps nested levels deep: {} is one level.
CloudValue nestedMaps(int levels)
{
    CloudValue value = CloudMap{};
    // Starts at 1 because the empty map already is one level: nestedMaps(3) gives {n: {n: {}}}.
    for (int i = 1; i < levels; ++i)
        value = CloudMap{{"n", value}};
    return value;
}

// A path of k segments passes through k - 1 maps, since the last segment names the field itself:
// "n.n.n" lies two maps deep.
QString dottedPath(int segments)
{
    QStringList parts;
    for (int i = 0; i < segments; ++i)
        parts.append(QStringLiteral("n"));
    return parts.join(QLatin1Char('.'));
}

} // namespace

TEST_F(EmbeddedCloudDatabaseTest, MapsAndArraysNestTwentyLevelsAtMost)
{
    set("things/base", {{"v", 1}});
    struct Case {
        const char *name;
        int levels; // of maps and arrays below the document's fields
        std::function<CloudWriteBatch(int levels)> batch;
    };
    // Each batch turns its argument into exactly that many levels. For 20, the outside array adds
    // one to 19 maps; the dotted update passes 16 maps on its 17 segments and puts 4 more at the
    // end; 21 field names alone pass 20 maps; and the array made by the union counts as one level
    // above its 19.
    const Case cases[] = {
        {"set", 0, [](int levels) { return CloudWriteBatch().set("things/x", {{"a", nestedMaps(levels)}}); }},
        {"set, array outside", 0, [](int levels) { return CloudWriteBatch().set("things/x", {{"a", CloudArray{nestedMaps(levels - 1)}}}); }},
        {"merge", 0, [](int levels) { return CloudWriteBatch().merge("things/base", {{"a", nestedMaps(levels)}}); }},
        {"update of a dotted field", 0,
         [](int levels) { return CloudWriteBatch().update("things/base", {{dottedPath(levels - 3), nestedMaps(4)}}); }},
        {"update through field names only", 0,
         [](int levels) { return CloudWriteBatch().update("things/base", {{dottedPath(levels + 1), 1}}); }},
        {"array union", 0,
         [](int levels) { return CloudWriteBatch().merge("things/base", {{"a", CloudValue::arrayUnion({nestedMaps(levels - 1)})}}); }},
        {"batch, second write", 0,
         [](int levels) { return CloudWriteBatch().set("things/y", {{"v", 1}}).set("things/x", {{"a", nestedMaps(levels)}}); }},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(codeOf(admin->commit(c.batch(20))), QString()) << c.name;
        EXPECT_EQ(codeOf(admin->commit(c.batch(21))), "invalid-argument") << c.name;
        // The refused write left nothing: the documents hold what 20 levels wrote.
        CloudWriteBatch reset;
        // Brings every case back to the same start: only things/base, with its one field. Removing
        // a document that the case did not write is no error.
        reset.set("things/base", {{"v", 1}}).remove("things/x").remove("things/y");
        EXPECT_EQ(codeOf(admin->commit(reset)), QString());
    }
    // Here things/y does not exist beforehand, so its absence afterwards proves that the valid
    // first write was not kept.
    EXPECT_EQ(codeOf(admin->commit(CloudWriteBatch().set("things/y", {{"v", 1}}).set("things/x", {{"a", nestedMaps(21)}}))),
              "invalid-argument");
    EXPECT_FALSE(get("things/y").exists);
}

namespace {

// The most fields a document may hold, counted at every depth, as the hosted database counts them.
constexpr int kDocumentFieldLimit = 20000;

// Fields "<prefix>0".."<prefix><count-1>" holding their number.
CloudMap fieldsNumbered(const QString &prefix, int count)
{
    CloudMap map;
    map.reserve(count);
    // The number makes each name distinct, so the map holds exactly count fields.
    for (int i = 0; i < count; ++i)
        map.appendUnchecked(prefix + QString::number(i), i);
    return map;
}

} // namespace

TEST_F(EmbeddedCloudDatabaseTest, DocumentsHoldTwentyThousandFieldsAtMost)
{
    // The last case writes as u1 below companies/c1 under the access rules, so the companies and
    // the sign-in have to be in place first.
    CloudWriteBatch seed;
    seedTwoCompanies(seed);
    ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    signInAs("u1");
    struct Case {
        const char *name;
        bool asMember; // the member's own write under the access rules, else the server side's
        // A batch that leaves the document at path with that many fields.
        std::function<CloudWriteBatch(const QString &path, int fields)> batch;
    };
    const Case cases[] = {
        {"flat", false, [](const QString &path, int fields) { return CloudWriteBatch().set(path, fieldsNumbered("f", fields)); }},
        {"map keys at every depth", false,
         [](const QString &path, int fields) {
             // "a" and "b" are two fields themselves, so the inner map gets the other fields - 2.
             return CloudWriteBatch().set(path, {{"a", CloudMap{{"b", fieldsNumbered("k", fields - 2)}}}});
         }},
        {"keys of maps in arrays, not the elements", false,
         [](const QString &path, int fields) {
             // "numbers" and "list" take two fields. Neither the 100 elements nor the bare 7
             // counts, so the two maps share the rest: 9999 and 9999 for 20000 fields, 9999 and
             // 10000 for 20001.
             const int first = (fields - 2) / 2;
             return CloudWriteBatch().set(path, {{"numbers", CloudArray(100, CloudValue(7))},
                                                 {"list", CloudArray{fieldsNumbered("x", first), 7, fieldsNumbered("y", fields - 2 - first)}}});
         }},
        {"merged into a nested map of the batch's own document", false,
         [](const QString &path, int fields) {
             // The set leaves fields - 3 keys plus "m" and "x", one short of the target, and the
             // merge adds the last one. At 20001 the set alone would still fit, so the refusal
             // shows that the second write is counted on top of the first.
             return CloudWriteBatch()
                 .set(path, {{"m", fieldsNumbered("k", fields - 3)}, {"x", 1}})
                 .merge(path, {{"m", CloudMap{{"added", true}}}});
         }},
        {"a member's own write", true, [](const QString &path, int fields) { return CloudWriteBatch().set(path, fieldsNumbered("f", fields)); }},
    };
    for (const Case &c : cases) {
        const QString path = c.asMember ? QStringLiteral("companies/c1/modular_tank/root/things/x") : QStringLiteral("things/x");
        const std::shared_ptr<CloudDatabase> writer = c.asMember ? database : admin;
        EXPECT_EQ(codeOf(writer->commit(c.batch(path, kDocumentFieldLimit))), QString()) << c.name;
        EXPECT_TRUE(get(path).exists) << c.name;
        // Removed between the two commits, so that a document found after the refused one could
        // only have come from it.
        EXPECT_EQ(codeOf(admin->remove(path)), QString());
        EXPECT_EQ(codeOf(writer->commit(c.batch(path, kDocumentFieldLimit + 1))), "invalid-argument") << c.name;
        EXPECT_FALSE(get(path).exists) << c.name;
    }

    // The document after the write counts, not the write.
    set("things/full", fieldsNumbered("f", kDocumentFieldLimit));
    // Overwriting a field leaves the count at 20000 and passes, although the document is already
    // full.
    EXPECT_EQ(codeOf(admin->update("things/full", {{"f1", "changed"}})), QString());
    EXPECT_EQ(codeOf(admin->update("things/full", {{"extra", 1}})), "invalid-argument");
    EXPECT_FALSE(get("things/full").data.contains("extra"));
    // One field goes and one comes in the same update, so the count is 20000 again; what matters
    // is the result and not the order of the keys.
    EXPECT_EQ(codeOf(admin->update("things/full", {{"f2", CloudValue::deleteField()}, {"extra", 1}})), QString());
    EXPECT_EQ(get("things/full").data.size(), kDocumentFieldLimit);
}

namespace {

// Replaces the stored form of a document behind the engine's back.
void damageStoredForm(const QString &databasePath, const char *collection, const char *id, const QByteArray &bytes)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath.toUtf8().constData(), &db), SQLITE_OK);
    // The engine has the same file open; this waits up to five seconds for its lock instead of
    // failing at once.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, "UPDATE cloud_documents SET data = ?1 WHERE collection = ?2 AND id = ?3", -1, &statement, nullptr);
    // SQLITE_STATIC makes SQLite use the caller's buffer without copying it, so bytes has to stay
    // alive until the statement has run.
    sqlite3_bind_blob(statement, 1, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, collection, -1, SQLITE_STATIC);
    sqlite3_bind_text(statement, 3, id, -1, SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    // Exactly one row must change. With a wrong collection or id the update would succeed without
    // touching anything, and the test would go on with an undamaged document.
    EXPECT_EQ(sqlite3_changes(db), 1);
    // The statement has to be finalized first: sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

} // namespace

TEST_F(EmbeddedCloudDatabaseTest, AnUnreadableDocumentIsDataLossAndLeftOutOfQueries)
{
    for (int i = 1; i <= 5; ++i)
        set(QStringLiteral("things/d%1").arg(i), {{"rank", i}});
    std::vector<QStringList> seen;
    CloudListenerRegistration registration = admin->listen(CloudQuery("things").orderBy("rank"), [&](const CloudQuerySnapshot &snapshot) {
        QStringList ids;
        for (const CloudDocumentSnapshot &document : snapshot.documents)
            ids.append(document.id);
        seen.push_back(ids);
    });
    processEvents();
    ASSERT_EQ(seen.size(), 1u);

    damageStoredForm(filePath(), "things", "d2", QByteArray::fromHex("00000000" "02" "0161" "02" "0161" "01"));
    EXPECT_EQ(outcomeOf(admin->get("things/d2")).code, "data-loss");
    EXPECT_EQ(ids(CloudQuery("things").orderBy("rank")), (QStringList{"d1", "d3", "d4", "d5"}));
    // The damaged d2 does not use up a place: the limit of 2 is filled with d1 and d3.
    EXPECT_EQ(ids(CloudQuery("things").orderBy("rank").limit(2)), (QStringList{"d1", "d3"}));
    EXPECT_EQ(ids(CloudQuery("things").orderBy("rank").limitToLast(4)), (QStringList{"d1", "d3", "d4", "d5"}));
    // d2 was stored with rank 2 and would have matched; its fields can no longer be read, so it is
    // left out.
    EXPECT_EQ(ids(CloudQuery("things").where("rank", CloudFilterOperator::Less, 3)), (QStringList{"d1"}));

    // Listeners go on with the readable documents; writing the document anew mends it.
    set("things/d6", {{"rank", 6}});
    // The second snapshot comes from writing d6. The damage itself went past the engine and did
    // not reach the listener.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.back(), (QStringList{"d1", "d3", "d4", "d5", "d6"}));
    set("things/d2", {{"rank", 2}});
    EXPECT_EQ(seen.back(), (QStringList{"d1", "d2", "d3", "d4", "d5", "d6"}));
    EXPECT_EQ(get("things/d2").get("rank").toInteger(), 2);
}

TEST_F(EmbeddedCloudDatabaseTest, BatchIsAllOrNothing)
{
    set("things/existing", {{"v", 1}});
    CloudWriteBatch batch;
    // The third write fails because its document is missing. The merge before it would have set v
    // to 2 and the removal after it would have deleted the document, so reading v as 1 below shows
    // that neither took hold.
    batch.set("things/a", {{"v", 1}}).merge("things/existing", {{"v", 2}}).update("things/missing", {{"v", 3}}).remove("things/existing");
    EXPECT_EQ(codeOf(admin->commit(batch)), "not-found");
    EXPECT_FALSE(get("things/a").exists);
    EXPECT_EQ(get("things/existing").get("v").toInteger(), 1);

    CloudWriteBatch good;
    // 500 sets that already fill the batch; the update that follows is the 501st write.
    for (int i = 0; i < CloudWriteBatch::kMaxWrites; ++i)
        good.set(QStringLiteral("things/d%1").arg(i, 3, 10, QLatin1Char('0')), {{"i", i}});
    good.update("things/d000", {{"touched", true}}); // later writes see earlier ones of the batch
    EXPECT_EQ(codeOf(admin->commit(good)), "invalid-argument"); // 501
    CloudWriteBatch exact;
    // One set fewer, so that with the update the batch holds exactly 500 writes.
    for (int i = 0; i < CloudWriteBatch::kMaxWrites - 1; ++i)
        exact.set(QStringLiteral("things/d%1").arg(i, 3, 10, QLatin1Char('0')), {{"i", i}});
    exact.update("things/d000", {{"touched", true}});
    EXPECT_EQ(codeOf(admin->commit(exact)), QString());
    // 499 documents from the batch and things/existing from the start of the test.
    EXPECT_EQ(valueOf(admin->query(CloudQuery("things"))).size(), 500);
    EXPECT_TRUE(get("things/d000").get("touched").toBool());
}

TEST_F(EmbeddedCloudDatabaseTest, ServerTimestampsGrowStrictlyEvenWhenTheClockStands)
{
    // Commit times come from the backend's clock: only the embedded one runs on the test's.
    if (!backend->embedded())
        GTEST_SKIP() << "steers the backend's clock";
    CloudTimestamp previous;
    for (int i = 0; i < 5; ++i) {
        // The clock is not moved inside the loop, so five commits at the same clock time must
        // still get five growing times.
        EXPECT_EQ(codeOf(admin->merge("things/t", {{"at", CloudValue::serverTimestamp()}})), QString());
        const CloudTimestamp at = get("things/t").get("at").toTimestamp();
        EXPECT_GT(at, previous);
        EXPECT_GE(at.microsecondsSinceEpoch(), clock->nowMicrosecondsSinceEpoch());
        previous = at;
    }
    // A clock that goes back does not make commit times go back.
    clock->setNow(clock->nowUtc().addSecs(-3600));
    // The clock now stands an hour earlier, yet the next commit time has to be later than the last
    // one handed out.
    EXPECT_EQ(codeOf(admin->merge("things/t", {{"at", CloudValue::serverTimestamp()}})), QString());
    EXPECT_GT(get("things/t").get("at").toTimestamp(), previous);
}

TEST_F(EmbeddedCloudDatabaseTest, QueryOperators)
{
    set("q/a", {{"n", 1}, {"s", "x"}, {"tags", CloudArray{"red", "blue"}}, {"maybe", CloudValue()}});
    set("q/b", {{"n", 2.5}, {"s", "y"}, {"tags", CloudArray{"green"}}, {"maybe", 1}, {"city", "İzmir"}});
    set("q/c", {{"n", 3}, {"s", "z"}, {"tags", CloudArray{}}, {"inner", CloudMap{{"flag", true}}}});
    set("q/d", {{"n", "3"}, {"s", "x"}});
    set("q/e", {{"s", "w"}});
    struct Case {
        const char *name;
        CloudQuery query;
        QStringList expected;
    };
    // where and orderBy return a new query and leave q as it is, so all cases can start from the
    // same base.
    const CloudQuery q("q");
    // Range comparisons stay within one type: the text "3" in d is not greater than 1, though it
    // is unequal to it. A missing field matches neither "!=" nor "== null", so e is absent from
    // the first and only a, which stores a null, is in the second. Without orderBy the ids come in
    // order, as in the not-in case, where b holds "y" and e holds "w".
    const Case cases[] = {
        {"==", q.where("n", "==", 1), {"a"}},
        {"== across int and double", q.where("n", "==", 1.0), {"a"}},
        {"!= leaves out missing", q.where("n", "!=", 1), {"b", "c", "d"}},
        {"<", q.where("n", "<", 3), {"a", "b"}},
        {"<=", q.where("n", "<=", 3), {"a", "b", "c"}},
        {">", q.where("n", ">", 1), {"b", "c"}},
        {">= keeps to numbers", q.where("n", ">=", 0), {"a", "b", "c"}},
        {"> on text", q.where("s", ">", "x"), {"b", "c"}},
        {"== on non-ASCII text", q.where("city", "==", "İzmir"), {"b"}},
        {"array-contains", q.where("tags", "array-contains", "blue"), {"a"}},
        {"array-contains-any", q.where("tags", "array-contains-any", CloudArray{"green", "red"}), {"a", "b"}},
        {"in", q.where("s", "in", CloudArray{"x", "z"}), {"a", "c", "d"}},
        {"not-in", q.where("s", "not-in", CloudArray{"x", "z"}), {"b", "e"}},
        {"not-null", q.where("maybe", "not-null"), {"b"}},
        {"== null", q.where("maybe", "==", CloudValue()), {"a"}},
        {"two filters", q.where("s", "==", "x").where("n", "==", "3"), {"d"}},
        {"array equality", q.where("tags", "==", CloudArray{"green"}), {"b"}},
        {"nested field", q.where("inner.flag", "==", true), {"c"}},
        {"nested field missing", q.where("inner.none", "==", CloudValue()), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ids(c.query), c.expected) << c.name;
}

TEST_F(EmbeddedCloudDatabaseTest, OrderingLimitsAndMissingFields)
{
    set("o/a", {{"group", 1}, {"v", "b"}});
    set("o/b", {{"group", 1}, {"v", 3}});
    set("o/c", {{"group", 2}, {"v", 2.5}});
    set("o/d", {{"group", 2}, {"v", CloudValue()}});
    set("o/e", {{"group", 1}});
    set("o/f", {{"group", 2}, {"v", CloudTimestamp(5)}});
    set("o/g", {{"group", 1}, {"v", 3}});
    const CloudQuery q("o");
    EXPECT_EQ(ids(q), (QStringList{"a", "b", "c", "d", "e", "f", "g"}));
    // e has no "v" and is left out of the result, while d, which stores a null, is kept. b and g
    // both hold 3 and fall back to the order of their ids.
    EXPECT_EQ(ids(q.orderBy("v")), (QStringList{"d", "c", "b", "g", "f", "a"})); // null < numbers < timestamps < texts
    // Descending order turns the tie round as well, so g now comes before b.
    EXPECT_EQ(ids(q.orderBy("v", true)), (QStringList{"a", "f", "g", "b", "c", "d"}));
    EXPECT_EQ(ids(q.orderBy("group", true).orderBy("v")), (QStringList{"d", "c", "f", "b", "g", "a"}));
    EXPECT_EQ(ids(q.orderBy("v").limit(2)), (QStringList{"d", "c"}));
    // Takes the last two of the ascending order and still returns them ascending: f, then a.
    EXPECT_EQ(ids(q.orderBy("v").limitToLast(2)), (QStringList{"f", "a"}));
    EXPECT_EQ(ids(q.where("group", "==", 1).orderBy("v", true).limit(10)), (QStringList{"a", "g", "b"}));
    // A limit of zero means no documents, not an unlimited query.
    EXPECT_EQ(ids(q.limit(0)), QStringList());
    // limitToLast counts from the end of an explicit order, so without orderBy it is refused.
    EXPECT_EQ(codeOf([](auto db) -> QCoro::Task<void> { auto querying = db->query(CloudQuery("o").limitToLast(1)); co_await querying; }(admin)), "invalid-argument");
}

TEST_F(EmbeddedCloudDatabaseTest, TransactionReadsThenWritesAtomically)
{
    set("counters/c", {{"current", 2999}});
    // Both writes are computed from the value read, 2999 + 1, and reach the database together when
    // the body has ended.
    EXPECT_EQ(codeOf(admin->runTransaction([](CloudTransaction &transaction) -> QCoro::Task<void> {
                  auto reading = transaction.get("counters/c");
                  const CloudDocumentSnapshot counter = co_await reading;
                  transaction.merge("counters/c", {{"current", counter.get("current").toInteger() + 1}});
                  transaction.set("counters/log", {{"last", counter.get("current").toInteger() + 1}});
              })),
              QString());
    EXPECT_EQ(get("counters/c").get("current").toInteger(), 3000);
    EXPECT_EQ(get("counters/log").get("last").toInteger(), 3000);

    // A read after a write is refused, and nothing of the body is written.
    EXPECT_EQ(codeOf(admin->runTransaction([](CloudTransaction &transaction) -> QCoro::Task<void> {
                  transaction.set("counters/c", {{"current", 0}});
                  auto reading = transaction.get("counters/c");
                  co_await reading;
              })),
              "invalid-argument");
    EXPECT_EQ(get("counters/c").get("current").toInteger(), 3000);

    // A failing write fails the whole commit.
    EXPECT_EQ(codeOf(admin->runTransaction([](CloudTransaction &transaction) -> QCoro::Task<void> {
                  auto reading = transaction.get("counters/c");
                  co_await reading;
                  transaction.set("counters/c", {{"current", 0}});
                  // Only this write is bad, but the counter keeps 3000 because the queued set to 0
                  // is dropped with it.
                  transaction.update("counters/none", {{"x", 1}});
              })),
              "not-found");
    EXPECT_EQ(get("counters/c").get("current").toInteger(), 3000);
}

namespace {

// Transaction bodies in which another writer changes what the body read, on the first attempt or
// on every attempt.
QCoro::Task<void> counterBody(CloudTransaction &transaction, int &attempts, std::shared_ptr<CloudDatabase> other)
{
    // The whole body runs again on a retry. The count lives with the caller, so it carries over
    // from one attempt to the next.
    ++attempts;
    auto reading = transaction.get(QStringLiteral("counters/c"));
    const CloudDocumentSnapshot counter = co_await reading;
    // Only the first attempt is disturbed, so the second finds its read unchanged at commit and
    // goes through.
    if (attempts == 1)
    {
        // GCC 12 cannot hold a braced list with text inside a co_await expression.
        const CloudMap change{{"current", 100}};
        auto writing = other->merge(QStringLiteral("counters/c"), change);
        co_await writing;
    }
    // The first attempt queues 1 + 1 = 2, which is thrown away with it; the second reads the
    // rival's 100 and writes 101.
    transaction.merge(QStringLiteral("counters/c"), {{"current", counter.get("current").toInteger() + 1}});
}

QCoro::Task<void> claimBody(CloudTransaction &transaction, int &attempts, std::shared_ptr<CloudDatabase> other)
{
    ++attempts;
    auto reading = transaction.get(QStringLiteral("templates/t1"));
    const CloudDocumentSnapshot slot = co_await reading;
    if (attempts == 1)
    {
        const CloudMap change{{"owner", "other"}};
        auto writing = other->set(QStringLiteral("templates/t1"), change);
        co_await writing;
    }
    // The first attempt reads no document and goes on. The second sees the one the rival created
    // and gives up with its own error.
    if (slot.exists)
        throw CloudException(QStringLiteral("already-exists"));
    transaction.set(QStringLiteral("templates/t1"), {{"owner", "me"}});
}

QCoro::Task<void> alwaysDisturbedBody(CloudTransaction &transaction, int &attempts, std::shared_ptr<CloudDatabase> other)
{
    ++attempts;
    auto reading = transaction.get(QStringLiteral("counters/c"));
    co_await reading;
    // Writing the attempt number makes the rival's change a different one each time, so no attempt
    // finds its read unchanged.
    const CloudMap change{{"interference", attempts}};
    auto writing = other->merge(QStringLiteral("counters/c"), change);
    co_await writing;
    transaction.merge(QStringLiteral("counters/c"), {{"mine", true}});
}

} // namespace

TEST_F(EmbeddedCloudDatabaseTest, TransactionRetriesWhenAReadDocumentChanged)
{
    set("counters/c", {{"current", 1}});
    int attempts = 0;
    std::shared_ptr<CloudDatabase> other = admin;
    // The lambda only forwards to the coroutine. The references it passes are to locals of the
    // test, which live until the transaction has finished.
    EXPECT_EQ(codeOf(admin->runTransaction([&](CloudTransaction &t) { return counterBody(t, attempts, other); })), QString());
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(get("counters/c").get("current").toInteger(), 101);

    // A document that did not exist when read and exists at commit is a change too.
    attempts = 0;
    EXPECT_EQ(codeOf(admin->runTransaction([&](CloudTransaction &t) { return claimBody(t, attempts, other); })), "already-exists");
    // An error thrown by the body ends the transaction: there is no third attempt.
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(get("templates/t1").get("owner").toText(), "other");

    attempts = 0;
    EXPECT_EQ(codeOf(admin->runTransaction([&](CloudTransaction &t) { return alwaysDisturbedBody(t, attempts, other); })), "aborted");
    EXPECT_EQ(attempts, EmbeddedCloudDatabase::kMaxTransactionAttempts);
    // The rival's merges are commits of their own and stay; only the body's write is missing.
    EXPECT_FALSE(get("counters/c").data.contains("mine"));
}

namespace {

// A body that takes the last free slot of a collection of at most `limit` documents, counting
// them with a query read inside the transaction. On its first attempt a rival transaction takes
// the slot first, or (with a rival path outside the collection) writes somewhere else.
QCoro::Task<void> takeSlotBody(CloudTransaction &transaction, int &attempts, std::shared_ptr<CloudDatabase> other, QString id,
                               QString rivalPath, int limit)
{
    ++attempts;
    // Reading at most limit documents is enough, since the body only needs to know whether the
    // collection is full.
    auto counting = transaction.query(CloudQuery(QStringLiteral("slots")).limit(limit));
    const CloudQuerySnapshot taken = co_await counting;
    if (attempts == 1 && !rivalPath.isEmpty()) {
        auto racing = other->runTransaction([rivalPath](CloudTransaction &rival) -> QCoro::Task<void> {
            rival.set(rivalPath, {{"owner", "rival"}});
            co_return;
        });
        // Awaited inside the body, so the rival's commit falls between the count and this
        // transaction's own commit.
        co_await racing;
    }
    if (int(taken.documents.size()) >= limit)
        throw CloudException::resourceExhausted(QStringLiteral("no free slot"));
    transaction.set(QStringLiteral("slots/") + id, {{"owner", "me"}});
}

} // namespace

TEST_F(EmbeddedCloudDatabaseTest, TransactionQueryReadsHoldUntilCommit)
{
    // 49 documents against a limit of 50 leave exactly one free slot to fight over.
    for (int i = 0; i < 49; ++i)
        set(QStringLiteral("slots/s%1").arg(i), {{"owner", "seed"}});
    std::shared_ptr<CloudDatabase> other = admin;

    // A rival takes slot 50 between the count and the commit: the count is read again and the
    // 51st is refused.
    int attempts = 0;
    // The first attempt counts 49 and queues "mine", but the rival's document has become the 50th
    // by then. The second attempt counts 50 and throws, so "mine" is not written.
    EXPECT_EQ(codeOf(admin->runTransaction([&](CloudTransaction &t) { return takeSlotBody(t, attempts, other, "mine", "slots/rival", 50); })),
              "resource-exhausted");
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(valueOf(admin->query(CloudQuery("slots"))).documents.size(), 50u);
    EXPECT_FALSE(get("slots/mine").exists);

    // A commit elsewhere leaves the answer as read: no second attempt.
    EXPECT_EQ(codeOf(admin->remove("slots/rival")), QString());
    attempts = 0;
    EXPECT_EQ(codeOf(admin->runTransaction([&](CloudTransaction &t) { return takeSlotBody(t, attempts, other, "mine", "elsewhere/x", 50); })),
              QString());
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(get("slots/mine").exists);

    // A changed document within the answer is a change of the answer too.
    attempts = 0;
    // The collection holds 50 documents, well below 60, and the rival only rewrites s3. The count
    // stays the same, yet the changed document alone costs a second attempt, which then succeeds.
    EXPECT_EQ(codeOf(admin->runTransaction([&](CloudTransaction &t) { return takeSlotBody(t, attempts, other, "more", "slots/s3", 60); })),
              QString());
    EXPECT_EQ(attempts, 2);

    // A query read after a write is refused like a document read.
    EXPECT_EQ(codeOf(admin->runTransaction([](CloudTransaction &transaction) -> QCoro::Task<void> {
                  transaction.set("slots/late", {{"owner", "me"}});
                  auto counting = transaction.query(CloudQuery("slots"));
                  co_await counting;
              })),
              "invalid-argument");
    EXPECT_FALSE(get("slots/late").exists);
}

TEST_F(EmbeddedCloudDatabaseTest, QuerySnapshotsCarryChangesWithIndexes)
{
    set("live/b", {{"rank", 2}});
    set("live/d", {{"rank", 4}});
    std::vector<CloudQuerySnapshot> snapshots;
    CloudListenerRegistration registration =
        admin->listen(CloudQuery("live").orderBy("rank"), [&](const CloudQuerySnapshot &snapshot) { snapshots.push_back(snapshot); });
    EXPECT_TRUE(snapshots.empty()); // never inside listen()
    processEvents();
    ASSERT_EQ(snapshots.size(), 1u);
    // The first snapshot reports every document of the result as added, here b at index 0 and d at
    // index 1.
    ASSERT_EQ(snapshots[0].changes.size(), 2u);
    EXPECT_EQ(snapshots[0].changes[1].type, CloudDocumentChange::Type::Added);
    EXPECT_EQ(snapshots[0].changes[1].newIndex, 1);

    set("live/a", {{"rank", 1}});
    // No processEvents in between: the snapshot for a commit has arrived by the time set returns.
    ASSERT_EQ(snapshots.size(), 2u);
    ASSERT_EQ(snapshots[1].changes.size(), 1u);
    EXPECT_EQ(snapshots[1].changes[0].type, CloudDocumentChange::Type::Added);
    EXPECT_EQ(snapshots[1].changes[0].oldIndex, -1);
    EXPECT_EQ(snapshots[1].changes[0].newIndex, 0);

    set("live/b", {{"rank", 5}}); // moves from index 1 to the end
    ASSERT_EQ(snapshots.size(), 3u);
    ASSERT_EQ(snapshots[2].changes.size(), 1u);
    EXPECT_EQ(snapshots[2].changes[0].type, CloudDocumentChange::Type::Modified);
    // The list was a, b, d and becomes a, d, b. The old index counts in the list before the
    // change, the new one in the list after it, and the move is one change instead of a removal
    // and an addition.
    EXPECT_EQ(snapshots[2].changes[0].oldIndex, 1);
    EXPECT_EQ(snapshots[2].changes[0].newIndex, 2);
    EXPECT_EQ(snapshots[2].changes[0].document.get("rank").toInteger(), 5);

    EXPECT_EQ(codeOf(admin->remove("live/a")), QString());
    ASSERT_EQ(snapshots.size(), 4u);
    ASSERT_EQ(snapshots[3].changes.size(), 1u);
    EXPECT_EQ(snapshots[3].changes[0].type, CloudDocumentChange::Type::Removed);
    EXPECT_EQ(snapshots[3].changes[0].oldIndex, 0);
    // An index of -1 marks the side on which the document is not in the result: the new one for a
    // removal, the old one for an addition.
    EXPECT_EQ(snapshots[3].changes[0].newIndex, -1);
    EXPECT_EQ(snapshots[3].size(), 2);

    // A commit elsewhere, or one that leaves the result alone, brings no snapshot.
    set("elsewhere/x", {{"rank", 1}});
    set("live/nope", {{"other", 1}});
    clock->advance(1s);
    processEvents();
    // live/nope lies in the collection but has no "rank", so the ordered query leaves it out and
    // its result is unchanged.
    EXPECT_EQ(snapshots.size(), 4u);

    registration.remove();
    set("live/c", {{"rank", 3}});
    processEvents();
    EXPECT_EQ(snapshots.size(), 4u);
}

// Applying each snapshot's changes to the previous list must give the new list.
TEST_F(EmbeddedCloudDatabaseTest, ChangesReplayOntoThePreviousResult)
{
    QStringList replayed;
    QStringList reported;
    bool consistent = true;
    // Filter, order and limit together let a document enter or leave by its own change or because
    // another one pushes it across the limit of 6.
    CloudListenerRegistration registration = admin->listen(
        CloudQuery("mix").where("on", "==", true).orderBy("rank", true).limit(6), [&](const CloudQuerySnapshot &snapshot) {
            // The changes are applied one after the other, each index meant for the list as the
            // changes before it left it. The removal comes before the insertion, so a modified
            // document is taken out at its old place and put back at its new one.
            for (const CloudDocumentChange &change : snapshot.changes) {
                if (change.oldIndex >= 0) {
                    consistent = consistent && change.oldIndex < replayed.size();
                    replayed.removeAt(qMin<qsizetype>(change.oldIndex, replayed.size() - 1));
                }
                if (change.newIndex >= 0) {
                    // The index is checked first and then clamped, so a wrong one is recorded as a
                    // failure instead of inserting outside the list.
                    consistent = consistent && change.newIndex <= replayed.size();
                    replayed.insert(qMin<qsizetype>(change.newIndex, replayed.size()), change.document.id);
                }
            }
            reported.clear();
            for (const CloudDocumentSnapshot &document : snapshot.documents)
                reported.append(document.id);
            consistent = consistent && replayed == reported;
        });
    processEvents();
    // A fixed seed gives the same writes on each run, so a failure can be repeated. The unsigned
    // arithmetic wraps at 32 bits by definition, and the upper bits are used because the low bits
    // of such a generator repeat quickly.
    quint32 seed = 12345;
    const auto random = [&](int bound) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(bound));
    };
    // Stops at the first mismatch, so the message below shows the two lists as they were when they
    // parted.
    for (int step = 0; step < 150 && consistent; ++step) {
        CloudWriteBatch batch;
        // The bound is drawn anew before every pass. The first write always happens, a second
        // needs a draw of 1 or 2 and a third a draw of 2, so a batch holds one to three writes,
        // which may hit the same document.
        for (int w = 0; w < 1 + random(3); ++w) {
            const QString path = QStringLiteral("mix/d%1").arg(random(12));
            if (random(5) == 0)
                batch.remove(path);
            else
                batch.set(path, {{"on", random(4) != 0}, {"rank", random(8)}});
        }
        EXPECT_EQ(codeOf(admin->commit(batch)), QString());
    }
    EXPECT_TRUE(consistent) << "replayed " << replayed.join(',').toStdString() << " reported " << reported.join(',').toStdString();
}

TEST_F(EmbeddedCloudDatabaseTest, RemovingARegistrationStopsAScheduledFirstSnapshot)
{
    int documentSnapshots = 0;
    {
        // The registration goes out of scope at the end of this block, before processEvents could
        // deliver the first snapshot, and that alone stops the listener.
        CloudListenerRegistration registration = admin->listen("things/x", [&](const CloudDocumentSnapshot &) { ++documentSnapshots; });
    }
    processEvents();
    EXPECT_EQ(documentSnapshots, 0);

    std::vector<CloudDocumentSnapshot> seen;
    CloudListenerRegistration registration = admin->listen("things/x", [&](const CloudDocumentSnapshot &s) { seen.push_back(s); });
    processEvents();
    ASSERT_EQ(seen.size(), 1u);
    // A listener on a missing document still gets a first snapshot, which says that it does not
    // exist.
    EXPECT_FALSE(seen[0].exists);
    set("things/x", {{"a", 1}});
    set("things/y", {{"a", 1}});
    // Two documents were written but only one snapshot was added: things/y does not concern this
    // listener.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[1].exists);
    EXPECT_EQ(codeOf(admin->remove("things/x")), QString());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FALSE(seen[2].exists);
}

namespace {
QCoro::Task<void> setAndFlag(std::shared_ptr<CloudDatabase> db, bool &flag)
{
    const CloudMap data{{"a", 1}};
    auto writing = db->set(QStringLiteral("companies/c1/offers/o3"), data);
    co_await writing;
    // Reached only when the write has completed, so the flag tells the test whether the delay
    // still holds it.
    flag = true;
}
} // namespace

TEST_F(EmbeddedCloudDatabaseTest, InjectedFaultsFailOrWaitInVirtualTime)
{
    set("companies/c1/offers/o1", {{"a", 1}});
    backend->faults().failNext("companies/c1", "unavailable");
    EXPECT_EQ(codeOf([](auto db) -> QCoro::Task<void> { auto reading = db->get("companies/c1/offers/o1"); co_await reading; }(admin)), "unavailable");
    EXPECT_TRUE(get("companies/c1/offers/o1").exists); // used up

    backend->faults().failNext("companies/c1/offers", "deadline-exceeded");
    EXPECT_EQ(codeOf(admin->set("companies/c2/offers/o1", {{"a", 1}})), QString()); // other prefix
    // The write to companies/c2 did not use up the fault; it waited for the first operation under
    // its own prefix.
    EXPECT_EQ(codeOf(admin->set("companies/c1/offers/o2", {{"a", 1}})), "deadline-exceeded");
    EXPECT_FALSE(get("companies/c1/offers/o2").exists);

    backend->faults().delayNext("companies", 5s);
    bool done = false;
    auto task = setAndFlag(admin, done);
    processEvents();
    EXPECT_FALSE(done);
    // Four of the five seconds are not enough; the one added below makes the delay complete. Only
    // the test clock counts, so the test does not really wait.
    clock->advance(4s);
    processEvents();
    EXPECT_FALSE(done);
    clock->advance(1s);
    run(std::move(task));
    EXPECT_TRUE(done);
}

TEST_F(EmbeddedCloudDatabaseTest, TriggersRunAfterCommitWithOldAndNewDocument)
{
    std::vector<CloudTriggerEvent> events;
    auto module = std::make_shared<CloudServerModule>();
    // Each name in braces stands for one path segment and arrives in the event's parameters. The
    // result is written to another collection, which the pattern does not match, so the trigger
    // does not set itself off.
    module->addTrigger("deliver", "companies/{companyId}/announcements/{id}", [&](CloudTriggerEvent event) -> QCoro::Task<void> {
        events.push_back(event);
        // The server side writes with administrator rights.
        const CloudMap result{{"delivered", true}};
        auto writing = event.database->set("companies/" + event.parameters.value("companyId") + "/results/" + event.parameters.value("id"),
                                     result);
        co_await writing;
    });
    reopen(module);
    set("companies/c1/announcements/a1", {{"title", "one"}});
    // The handler runs after the commit, so set may return before the result is there and the test
    // has to wait for it.
    ASSERT_TRUE(waitUntil([&] { return get("companies/c1/results/a1").exists; }));
    ASSERT_EQ(events.size(), 1u);
    // An empty "before" means that the document was created, an empty "after" that it was removed;
    // an update carries both.
    EXPECT_FALSE(events[0].before);
    EXPECT_EQ(events[0].after->value("title").toText(), "one");
    EXPECT_EQ(events[0].parameters.value("id"), "a1");
    EXPECT_TRUE(get("companies/c1/results/a1").get("delivered").toBool());

    set("companies/c1/announcements/a1", {{"title", "two"}});
    EXPECT_EQ(codeOf(admin->remove("companies/c1/announcements/a1")), QString());
    ASSERT_TRUE(waitUntil([&] { return events.size() == 3u; }));
    EXPECT_EQ(events[1].before->value("title").toText(), "one");
    EXPECT_EQ(events[2].before->value("title").toText(), "two");
    EXPECT_FALSE(events[2].after);
    set("companies/c1/other/a1", {{"title", "x"}});
    processEvents();
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(EmbeddedCloudDatabaseTest, CallableFunctionsSeeTheCaller)
{
    auto module = std::make_shared<CloudServerModule>();
    module->addFunction("echo", [](CloudFunctionCall call) -> QCoro::Task<CloudMap> {
        // The uid is an optional that is empty when nobody is signed in, so it has to be tested
        // before it is read.
        if (!call.caller.uid)
            throw CloudException(QStringLiteral("unauthenticated"));
        co_return CloudMap{{"uid", *call.caller.uid}, {"got", call.data.value("x")}};
    });
    reopen(module);
    EXPECT_EQ(outcomeOf(database->call("echo", {{"x", 1}})).code, "unauthenticated");
    signInAs("u1");
    const CloudMap answer = valueOf(database->call("echo", {{"x", 1}}));
    EXPECT_EQ(answer.value("uid").toText(), "u1");
    EXPECT_EQ(answer.value("got").toInteger(), 1);
    EXPECT_EQ(outcomeOf(database->call("missing", {})).code, "not-found");
}

TEST_F(EmbeddedCloudDatabaseTest, AQueryIsReadOffTheCallingThreadAndJudgedAtTheTimeItWasAsked)
{
    // The rule holds the query until the test has moved the clock on: a query read on the
    // calling thread would never get there, and one judged at the clock's time would see the
    // later time.
    std::binary_semaphore clockMoved{0};
    // Atomic because the rule writes them on another thread while the test reads them on its own.
    std::atomic<QThread *> judgedOn{nullptr};
    std::atomic<qint64> judgedAt{0};
    auto module = std::make_shared<CloudServerModule>();
    module->addRule("timed/**", [&](const CloudRuleRequest &, CloudRuleContext &context) {
        judgedOn = QThread::currentThread();
        // The wait is bounded. If the rule ran on the calling thread, the release below could not
        // come in time, and the test would then fail on its checks instead of hanging.
        clockMoved.try_acquire_for(2s);
        judgedAt = context.requestTimeMicros();
        return true;
    });
    reopen(module);
    set("timed/a", {{"n", 1}});
    signInAs("u1");

    const qint64 asked = clock->nowMicrosecondsSinceEpoch();
    // The query is started but not yet awaited. The clock moves on and the semaphore is released
    // while the rule is waiting, so the order of these steps is the point of the test.
    auto querying = database->query(CloudQuery("timed"));
    clock->advance(1h);
    clockMoved.release();
    const CloudQuerySnapshot answer = valueOf(std::move(querying));

    ASSERT_EQ(answer.documents.size(), 1u);
    EXPECT_EQ(answer.documents[0].data.value("n").toInteger(), 1);
    EXPECT_NE(judgedOn.load(), QThread::currentThread());
    // The time taken before the query was started, although the clock stood an hour later when the
    // rule read it.
    EXPECT_EQ(judgedAt.load(), asked);
}

TEST_F(EmbeddedCloudDatabaseTest, AGetAndTheReadsOfItsRulesSeeOneStateOfTheFile)
{
    // Another process deletes the member record after the get read its document and before the
    // rule looks the member up: the rule still sees the member the document was read with.
    auto module = std::make_shared<CloudServerModule>();
    const QString file = filePath();
    // The rule deletes the member through a connection of its own and only then looks it up. It
    // allows the read only if the deletion worked and the member is still seen, so a lookup in the
    // newest state of the file would refuse.
    module->addRule("guarded/**", [file](const CloudRuleRequest &request, CloudRuleContext &context) {
        sqlite3 *other = nullptr;
        sqlite3_open(file.toUtf8().constData(), &other);
        sqlite3_busy_timeout(other, 2000);
        const int rc = sqlite3_exec(other, "DELETE FROM cloud_documents WHERE collection = 'members'", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        return rc == SQLITE_OK && context.read("members/" + request.caller.uid.value_or(QString())).has_value();
    });
    reopen(module);
    set("guarded/a", {{"n", 1}});
    set("members/u1", {{"active", true}});
    signInAs("u1");

    const CloudDocumentSnapshot snapshot = valueOf(database->get("guarded/a"));
    EXPECT_EQ(snapshot.data.value("n").toInteger(), 1);
    // A new get starts from the current file and finds the member gone, which shows that the
    // deletion really happened.
    EXPECT_FALSE(get("members/u1").exists);
}

TEST_F(EmbeddedCloudDatabaseTest, DataSurvivesReopening)
{
    set("things/keep", {{"i", 1}, {"d", 1.0}});
    reopen();
    const CloudDocumentSnapshot snapshot = get("things/keep");
    // The stored form keeps the two number types apart: 1.0 comes back as a double although its
    // value is whole.
    EXPECT_EQ(snapshot.get("i").type(), CloudValueType::Integer);
    EXPECT_EQ(snapshot.get("d").type(), CloudValueType::Double);
    // The integrity check exists only on the embedded backend, so the pointer is asserted before
    // it is used.
    ASSERT_TRUE(backend->embedded());
    EXPECT_EQ(valueOf(backend->embedded()->integrityCheck()), "ok");
}
