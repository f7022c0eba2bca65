// SQLite peer: one table with two UNIQUE indexes, one prepared statement per
// kind of operation, autocommit (one transaction per statement), WAL journal
// and no syncing.
#include <sqlite3.h>

#include <array>

#include "engine.h"

namespace bench {
namespace {

enum Statement { kInsert, kByKey1, kByKey2, kFromKey2, kScan1, kScan2, kUpdate, kDelete, kCount };

// The order of these strings must match the Statement enum, because prepare() stores each one at
// the same index in statements_. kFromKey2 returns the row with the lowest k2 that is not below
// the bound value, which is how a prefix read gets its answer.
constexpr std::array<const char*, kCount> kSql = {
    "INSERT INTO rec(k1, k2, data) VALUES(?1, ?2, ?3)",
    "SELECT data FROM rec WHERE k1 = ?1",
    "SELECT data FROM rec WHERE k2 = ?1",
    "SELECT data FROM rec WHERE k2 >= ?1 ORDER BY k2 LIMIT 1",
    "SELECT data FROM rec ORDER BY k1",
    "SELECT data FROM rec ORDER BY k2",
    "UPDATE rec SET data = ?2 WHERE k1 = ?1",
    "DELETE FROM rec WHERE k1 = ?1",
};

class SqliteEngine final : public Engine {
 public:
  ~SqliteEngine() override { close(); }

  std::string_view name() const override { return "sqlite"; }

  bool create(const std::filesystem::path& dir) override {
    return connect(dir) &&
           exec("CREATE TABLE rec(k1 TEXT NOT NULL UNIQUE, k2 TEXT NOT NULL UNIQUE, data BLOB)") &&
           prepare();
  }

  bool open(const std::filesystem::path& dir) override { return connect(dir) && prepare(); }

  // Each statement is finalized and then the connection is closed. connect() calls this first, so
  // opening again drops the previous connection along with its statements. Finalizing a null
  // pointer is a no-op in SQLite, which covers slots that were never prepared.
  void close() override {
    for (auto*& statement : statements_) {
      sqlite3_finalize(statement);
      statement = nullptr;
    }
    if (db_ != nullptr)
      sqlite3_close(db_);
    db_ = nullptr;
  }

  bool insert(const Record& record) override {
    sqlite3_stmt* s = statements_[kInsert];
    bind_text(s, 1, record.key1_view());
    bind_text(s, 2, record.key2_view());
    // SQLITE_STATIC tells SQLite not to copy the bytes. The caller's record must therefore stay
    // alive until the step inside step_done has run, and it does.
    sqlite3_bind_blob(s, 3, record.bytes.data(), kRecordSize, SQLITE_STATIC);
    return step_done(s, "insert");
  }

  bool read(int key, const char* text, Record& out) override {
    sqlite3_stmt* s = statements_[key == 1 ? kByKey1 : kByKey2];
    bind_text(s, 1, text);
    return step_row(s, out, "read");
  }

  bool read_prefix(std::string_view prefix, Record& out) override {
    sqlite3_stmt* s = statements_[kFromKey2];
    bind_text(s, 1, prefix);
    return step_row(s, out, "prefix read");
  }

  // All rows are stepped through in index order. Resetting after the loop lets the same prepared
  // statement run again on the next scan.
  bool scan(int key, ScanCheck& check) override {
    sqlite3_stmt* s = statements_[key == 1 ? kScan1 : kScan2];
    Record record;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      if (!copy_row(s, record))
        return fail("scan: bad row size");
      check.see(record);
    }
    sqlite3_reset(s);
    return rc == SQLITE_DONE || fail_db("scan");
  }

  bool modify(const Record& record) override {
    sqlite3_stmt* s = statements_[kUpdate];
    bind_text(s, 1, record.key1_view());
    sqlite3_bind_blob(s, 2, record.bytes.data(), kRecordSize, SQLITE_STATIC);
    // An UPDATE that matches no k1 still ends with SQLITE_DONE. The sqlite3_changes check is what
    // turns a missing record into a failure instead of a success.
    return step_done(s, "update") && (sqlite3_changes(db_) == 1 || fail("update: no row"));
  }

  bool remove(const Record& record) override {
    sqlite3_stmt* s = statements_[kDelete];
    bind_text(s, 1, record.key1_view());
    return step_done(s, "delete") && (sqlite3_changes(db_) == 1 || fail("delete: no row"));
  }

 private:
  bool connect(const std::filesystem::path& dir) {
    // Any earlier connection is dropped first, so create and open can both be called on an engine
    // that is already open.
    close();
    const std::string file = (dir / "bench.sqlite").string();
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK)
      return fail_db("open");
    return exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=OFF");
  }

  bool exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || fail_db(sql);
  }

  bool prepare() {
    for (std::size_t i = 0; i < kSql.size(); ++i) {
      // A length of -1 makes SQLite read up to the terminating NUL. If a statement fails to
      // prepare, those already prepared stay in statements_ until close() finalizes them.
      if (sqlite3_prepare_v2(db_, kSql[i], -1, &statements_[i], nullptr) != SQLITE_OK) {
        return fail_db(kSql[i]);
      }
    }
    return true;
  }

  static void bind_text(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }

  // A row is rejected unless its blob is exactly kRecordSize bytes long. This means the memcpy
  // never reads past the blob and never writes past out.
  static bool copy_row(sqlite3_stmt* s, Record& out) {
    if (sqlite3_column_bytes(s, 0) != static_cast<int>(kRecordSize))
      return false;
    std::memcpy(out.bytes.data(), sqlite3_column_blob(s, 0), kRecordSize);
    return true;
  }

  bool step_done(sqlite3_stmt* s, const char* what) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE || fail_db(what);
  }

  // Exactly one result row is expected. SQLITE_DONE means no row matched and is reported as "not
  // found". Other codes use the connection's error message. The reset happens before either
  // return, so the next call starts the statement from the beginning.
  bool step_row(sqlite3_stmt* s, Record& out, const char* what) {
    const int rc = sqlite3_step(s);
    const bool ok = rc == SQLITE_ROW && copy_row(s, out);
    sqlite3_reset(s);
    if (ok)
      return true;
    return rc == SQLITE_DONE ? fail(std::string(what) + ": not found") : fail_db(what);
  }

  bool fail_db(const char* what) {
    // The text falls back to "no database" when there is no connection handle to ask for an error
    // message.
    return fail(std::string(what) + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : "no database"));
  }

  sqlite3* db_ = nullptr;
  std::array<sqlite3_stmt*, kCount> statements_{};
};

}  // namespace

std::unique_ptr<Engine> make_sqlite_engine() {
  return std::make_unique<SqliteEngine>();
}

}  // namespace bench
