// Record store against SQLite on one story-shaped workload: add answer-like records one by
// one, find and read each, walk them question by question, update each with a longer text,
// remove all. SQLite runs with synchronous=OFF and an in-memory journal, the same durability
// class as the store (every operation handed to the OS, no fsync).
//
//   store_bench [--records=N] [benchmark flags]   (N defaults to 10000)
// The last line is "ratio vs sqlite: add A find F read R walk W update U remove X", each our
// time over SQLite's; a line before it compares our cost per operation at 1000 and N records.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "base/ports.h"
#include "db/record_store.h"
#include "db/story_records.h"

namespace {

using Clock = std::chrono::steady_clock;
// The values index the time arrays and kPhaseNames, so both must keep this order; kPhases stays
// last because it is the count.
enum Phase { kAdd, kFind, kRead, kWalk, kUpdate, kRemove, kPhases };
const char* kPhaseNames[kPhases] = {"add", "find", "read", "walk", "update", "remove"};

// Best (lowest) seconds per phase, by engine and record count.
std::map<std::pair<std::string, int>, std::array<double, kPhases>> g_best;

struct Key {
  std::int16_t q, first, second;
};
// Neighbouring numbers go to different questions, so records are not added in key order. Number
// 100 gives question 100 % 72 + 1 = 29 and first 100 / 72 + 1 = 2. The first part fits 16 bits up
// to 2,359,224 records.
Key keyOf(int i) {
  return {static_cast<std::int16_t>(i % 72 + 1), static_cast<std::int16_t>(i / 72 + 1), 0};
}
// Zero-padded fields of equal width make text order the same as number order, which the SQLite
// range walk relies on. Number 100 becomes Q000290000200000.
std::string keyText(const Key& k) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "Q%05d%05d%05d", k.q, k.first, k.second);
  return buf;
}

std::string scratchDir() {
  char tmpl[] = "/tmp/quill-bench-XXXXXX";
  const char* d = mkdtemp(tmpl);
  if (!d) std::abort();
  // The return builds a string from d, so the name outlives the local array it points into.
  return d;
}

void record(const std::string& engine, int n, const std::array<double, kPhases>& t) {
  auto& best = g_best[{engine, n}];
  // A new map entry is all zeros, and a zero would win each minimum, so the first result is copied
  // in whole. After that each phase keeps its own minimum, and the six may come from different
  // repetitions.
  if (best[0] == 0) best = t;
  for (int p = 0; p < kPhases; ++p) best[p] = std::min(best[p], t[p]);
}

// Callers pass a whole loop, so the clock is read twice per phase and not per record.
template <typename F>
double timed(F&& f) {
  auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs the six phases in order on a new store; each needs the records the earlier ones left, and
// remove must come last. Any failed or missing record aborts, so no time is reported for work that
// was not done.
void StoreWorkload(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string text(200, 'a'), longer(260, 'b');
  for (auto _ : state) {
    std::string dir = scratchDir();
    quill::db::PosixFileSystem fs;
    quill::SystemClock clock;
    quill::db::DatabaseSet dbs(fs, clock);
    if (dbs.create(quill::db::kStoryDb, dir + "/bench.sto", false) != 0) std::abort();
    std::array<double, kPhases> t{};
    // One record object serves all phases. The lambda changes only its key fields, so the text set
    // before the add loop stays in place for each add.
    quill::db::QuestionAnswerRecord r(dbs);
    auto at = [&](int i) {
      Key k = keyOf(i);
      r.question = k.q, r.firstId = k.first, r.secondId = k.second;
    };
    t[kAdd] = timed([&] {
      r.text = text;
      for (int i = 0; i < n; ++i) {
        at(i);
        if (r.add() != 0) std::abort();
      }
    });
    t[kFind] = timed([&] {
      for (int i = 0; i < n; ++i) {
        at(i);
        // The argument is the number of key parts that must match: 3 here for one exact record, 1
        // in the walk for all records of a question.
        if (!r.seek(3)) std::abort();
      }
    });
    t[kRead] = timed([&] {
      for (int i = 0; i < n; ++i) {
        at(i);
        if (r.read() != 0 || r.text.size() != 200) std::abort();
      }
    });
    t[kWalk] = timed([&] {
      int seen = 0;
      // The bound must match the 72 in keyOf. Each record belongs to exactly one question, so the
      // counts must add up to n.
      for (int q = 1; q <= 72; ++q) {
        r.question = static_cast<std::int16_t>(q);
        for (int f = r.seek(1); f; f = r.seekNext(1)) ++seen;
      }
      if (seen != n) std::abort();
    });
    t[kUpdate] = timed([&] {
      for (int i = 0; i < n; ++i) {
        at(i);
        r.text = longer;
        if (r.update() != 0) std::abort();
      }
    });
    t[kRemove] = timed([&] {
      for (int i = 0; i < n; ++i) {
        at(i);
        if (r.remove() != 0) std::abort();
      }
    });
    dbs.close(quill::db::kStoryDb, false);
    std::system(("rm -rf " + dir).c_str());
    record("store", n, t);
    // Only the sum of the timed phases is reported; creating, closing and deleting the database
    // stay outside it.
    state.SetIterationTime(std::accumulate(t.begin(), t.end(), 0.0));
  }
  state.SetItemsProcessed(state.iterations() * n * kPhases);
}

// Open, prepare and exec report success as SQLITE_OK, while a step gives SQLITE_ROW or
// SQLITE_DONE, so all three pass.
void check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    std::abort();
  }
}

void SqliteWorkload(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string text(200, 'a'), longer(260, 'b');
  for (auto _ : state) {
    std::string dir = scratchDir();
    sqlite3* db = nullptr;
    check(sqlite3_open((dir + "/bench.db").c_str(), &db), db);
    check(sqlite3_exec(db,
                       "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY;"
                       "CREATE TABLE t (key TEXT PRIMARY KEY, value BLOB);",
                       nullptr, nullptr, nullptr),
          db);
    // Statements are compiled once before the timing starts, so the phases pay only for binding,
    // stepping and resetting.
    auto prepare = [&](const char* sql) {
      sqlite3_stmt* s = nullptr;
      check(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), db);
      return s;
    };
    sqlite3_stmt* ins = prepare("INSERT OR REPLACE INTO t (key, value) VALUES (?, ?)");
    sqlite3_stmt* has = prepare("SELECT 1 FROM t WHERE key = ?");
    sqlite3_stmt* get = prepare("SELECT value FROM t WHERE key = ?");
    sqlite3_stmt* walk = prepare("SELECT key FROM t WHERE key >= ? AND key < ? ORDER BY key");
    sqlite3_stmt* upd = prepare("UPDATE t SET value = ? WHERE key = ?");
    sqlite3_stmt* del = prepare("DELETE FROM t WHERE key = ?");
    // Key texts are built ahead and stay unchanged to the end, which lets the binds below use
    // SQLITE_STATIC, where SQLite keeps the pointer and makes no copy.
    std::vector<std::string> keys(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) keys[static_cast<std::size_t>(i)] = keyText(keyOf(i));
    auto run = [&](sqlite3_stmt* s) {
      int rc = sqlite3_step(s);
      check(rc, db);
      // A statement must be reset before it can be bound again. The step's code is kept first,
      // since the find phase needs it to tell a hit from a miss.
      sqlite3_reset(s);
      return rc;
    };
    std::array<double, kPhases> t{};
    t[kAdd] = timed([&] {
      for (const auto& k : keys) {
        sqlite3_bind_text(ins, 1, k.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_blob(ins, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        run(ins);
      }
    });
    t[kFind] = timed([&] {
      for (const auto& k : keys) {
        sqlite3_bind_text(has, 1, k.c_str(), -1, SQLITE_STATIC);
        if (run(has) != SQLITE_ROW) std::abort();
      }
    });
    t[kRead] = timed([&] {
      for (const auto& k : keys) {
        sqlite3_bind_text(get, 1, k.c_str(), -1, SQLITE_STATIC);
        // run() does not fit here: its reset would end the row before the value could be read.
        int rc = sqlite3_step(get);
        if (rc != SQLITE_ROW || sqlite3_column_bytes(get, 0) != 200) std::abort();
        // The value is copied out as the store's read does into its text, and DoNotOptimize keeps
        // the unused copy from being removed.
        std::string value(static_cast<const char*>(sqlite3_column_blob(get, 0)), 200);
        benchmark::DoNotOptimize(value);
        sqlite3_reset(get);
      }
    });
    t[kWalk] = timed([&] {
      int seen = 0;
      for (int q = 1; q <= 72; ++q) {
        // Question 5 covers the keys from Q00005 up to, but not including, Q00006. A full key is
        // longer than its own prefix and so sorts after it. The arrays end with each pass, hence
        // SQLITE_TRANSIENT, which makes SQLite copy them.
        char lo[16], hi[16];
        std::snprintf(lo, sizeof lo, "Q%05d", q);
        std::snprintf(hi, sizeof hi, "Q%05d", q + 1);
        sqlite3_bind_text(walk, 1, lo, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(walk, 2, hi, -1, SQLITE_TRANSIENT);
        while (sqlite3_step(walk) == SQLITE_ROW) {
          std::string key(reinterpret_cast<const char*>(sqlite3_column_text(walk, 0)));
          benchmark::DoNotOptimize(key);
          ++seen;
        }
        sqlite3_reset(walk);
      }
      if (seen != n) std::abort();
    });
    t[kUpdate] = timed([&] {
      for (const auto& k : keys) {
        // The value is parameter 1 and the key parameter 2, the reverse of the insert, following
        // the order in the UPDATE text.
        sqlite3_bind_blob(upd, 1, longer.data(), static_cast<int>(longer.size()), SQLITE_STATIC);
        sqlite3_bind_text(upd, 2, k.c_str(), -1, SQLITE_STATIC);
        run(upd);
      }
    });
    t[kRemove] = timed([&] {
      for (const auto& k : keys) {
        sqlite3_bind_text(del, 1, k.c_str(), -1, SQLITE_STATIC);
        run(del);
      }
    });
    // All statements go before the close, because sqlite3_close refuses a connection that still
    // has some.
    for (sqlite3_stmt* s : {ins, has, get, walk, upd, del}) sqlite3_finalize(s);
    sqlite3_close(db);
    std::system(("rm -rf " + dir).c_str());
    record("sqlite", n, t);
    state.SetIterationTime(std::accumulate(t.begin(), t.end(), 0.0));
  }
  state.SetItemsProcessed(state.iterations() * n * kPhases);
}

}  // namespace

int main(int argc, char** argv) {
  int records = 10000;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    // The own flag is taken out; the rest, program name included, goes on to the benchmark
    // library.
    if (std::strncmp(argv[i], "--records=", 10) == 0)
      records = std::atoi(argv[i] + 10);
    else
      args.push_back(argv[i]);
  }
  // Smaller or unreadable numbers become 1000, the base size of the growth line. With exactly 1000
  // there is one size and that line is left out.
  if (records < 1000) records = 1000;
  std::vector<int> sizes = {1000};
  if (records != 1000) sizes.push_back(records);
  for (int n : sizes) {
    // One iteration and five repetitions mean five fresh databases per engine and size, from which
    // g_best keeps the lowest times.
    benchmark::RegisterBenchmark("store", StoreWorkload)
        ->Arg(n)
        ->Iterations(1)
        ->Repetitions(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("sqlite", SqliteWorkload)
        ->Arg(n)
        ->Iterations(1)
        ->Repetitions(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ReportAggregatesOnly(true);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // Seconds for n operations become microseconds for one: 0.02 s over 10,000 records is 2.
  auto perOp = [](const std::array<double, kPhases>& t, int n, int p) { return t[p] / n * 1e6; };
  for (int n : sizes) {
    // A std::map keeps references valid when entries are added, so the second lookup cannot upset
    // the first.
    const auto& s = g_best[{"store", n}];
    const auto& q = g_best[{"sqlite", n}];
    std::printf("%d records, microseconds per operation (store / sqlite):", n);
    for (int p = 0; p < kPhases; ++p)
      std::printf(" %s %.2f/%.2f", kPhaseNames[p], perOp(s, n, p), perOp(q, n, p));
    std::printf("\n");
  }
  if (sizes.size() == 2) {
    const auto& small = g_best[{"store", 1000}];
    const auto& large = g_best[{"store", records}];
    // The bound is the growth expected of a cost that follows the logarithm of the record count:
    // 1.33 from 1000 to 10,000.
    std::printf("store cost growth 1000 -> %d (log bound %.2f):", records,
                std::log(static_cast<double>(records)) / std::log(1000.0));
    for (int p = 0; p < kPhases; ++p)
      std::printf(" %s %.2f", kPhaseNames[p], perOp(large, records, p) / perOp(small, 1000, p));
    std::printf("\n");
  }
  const auto& s = g_best[{"store", records}];
  const auto& q = g_best[{"sqlite", records}];
  std::printf("ratio vs sqlite:");
  // Both sides hold the same number of records, so total times can be divided directly; below 1
  // the store is faster.
  for (int p = 0; p < kPhases; ++p) std::printf(" %s %.2f", kPhaseNames[p], s[p] / q[p]);
  std::printf("\n");
  return 0;
}
