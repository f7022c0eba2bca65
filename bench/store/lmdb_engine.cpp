// LMDB peer: a database from key 1 to the record and one from key 2 to key 1,
// one transaction per operation, no syncing. Reads reuse one read-only
// transaction handle through reset and renew, which is how LMDB is meant to be
// used for many short reads.
#include <lmdb.h>

#include "engine.h"

namespace bench {
namespace {

// Upper bound of the memory map, and so of the store's size: 1 GiB. LMDB needs it set before
// mdb_env_open.
constexpr std::size_t kMapSize = std::size_t{1} << 30;

// Wraps a pointer and length without copying. The const_cast is needed only because MDB_val holds
// a non-const pointer.
MDB_val value_of(const void* data, std::size_t size) {
  return MDB_val{size, const_cast<void*>(data)};
}
MDB_val value_of(std::string_view text) {
  return value_of(text.data(), text.size());
}

class LmdbEngine final : public Engine {
 public:
  ~LmdbEngine() override { close(); }

  std::string_view name() const override { return "lmdb"; }

  // Making an empty store is the same as opening one, because open creates both named databases
  // with MDB_CREATE.
  bool create(const std::filesystem::path& dir) override { return open(dir); }

  // Closes any earlier environment first, so the same engine can be reopened. maxdbs must allow
  // the two named databases and, like the map size, be set before mdb_env_open. MDB_NOSYNC skips
  // the flush to disk on each commit. The first failing step's code is reported.
  bool open(const std::filesystem::path& dir) override {
    close();
    int rc = mdb_env_create(&env_);
    if (rc == 0)
      rc = mdb_env_set_maxdbs(env_, 2);
    if (rc == 0)
      rc = mdb_env_set_mapsize(env_, kMapSize);
    if (rc == 0)
      rc = mdb_env_open(env_, dir.c_str(), MDB_NOSYNC, 0644);
    if (rc != 0)
      return fail_lmdb("open", rc);
    MDB_txn* txn = nullptr;
    // The database handles are opened in a write transaction and committed, so every later
    // transaction can use them.
    rc = mdb_txn_begin(env_, nullptr, 0, &txn);
    if (rc == 0)
      rc = mdb_dbi_open(txn, "key1", MDB_CREATE, &by_key1_);
    if (rc == 0)
      rc = mdb_dbi_open(txn, "key2", MDB_CREATE, &by_key2_);
    if (rc == 0)
      return commit(txn, "open databases");
    mdb_txn_abort(txn);
    return fail_lmdb("open databases", rc);
  }

  // The read transaction must be ended before the environment closes. Nulling both makes close
  // harmless to repeat, as the destructor does.
  void close() override {
    if (reader_ != nullptr)
      mdb_txn_abort(reader_);
    reader_ = nullptr;
    if (env_ != nullptr)
      mdb_env_close(env_);
    env_ = nullptr;
  }

  // Keys are stored without their zero byte: 7 bytes for key 1, 29 for key 2. Key 2 maps to key 1,
  // not to the record. Both puts share one transaction, so on a duplicate key (MDB_NOOVERWRITE
  // gives MDB_KEYEXIST) the abort leaves neither entry.
  bool insert(const Record& record) override {
    MDB_txn* txn = nullptr;
    if (int rc = mdb_txn_begin(env_, nullptr, 0, &txn); rc != 0)
      return fail_lmdb("insert", rc);
    MDB_val k1 = value_of(record.key1_view());
    MDB_val k2 = value_of(record.key2_view());
    MDB_val data = value_of(record.bytes.data(), kRecordSize);
    int rc = mdb_put(txn, by_key1_, &k1, &data, MDB_NOOVERWRITE);
    if (rc == 0)
      rc = mdb_put(txn, by_key2_, &k2, &k1, MDB_NOOVERWRITE);
    if (rc == 0)
      return commit(txn, "insert");
    mdb_txn_abort(txn);
    return fail_lmdb("insert", rc);
  }

  // text is a C string, so an exact match needs its length to equal the stored key's, 7 or 29. key
  // 1 reads the record directly; any other value goes through the key 2 database. The reset keeps
  // the handle for the next renew.
  bool read(int key, const char* text, Record& out) override {
    if (!begin_read())
      return false;
    MDB_val k = value_of(std::string_view(text));
    const bool ok = key == 1 ? fetch(k, out) : follow(k, out);
    mdb_txn_reset(reader_);
    return ok;
  }

  // MDB_SET_RANGE puts the cursor on the smallest key 2 not less than prefix, and its value, a key
  // 1, then fetches the record. The cursor is closed before the fetch; k1 stays usable while the
  // read transaction lasts.
  bool read_prefix(std::string_view prefix, Record& out) override {
    if (!begin_read())
      return false;
    MDB_cursor* cursor = nullptr;
    int rc = mdb_cursor_open(reader_, by_key2_, &cursor);
    MDB_val k = value_of(prefix);
    MDB_val k1;
    if (rc == 0)
      rc = mdb_cursor_get(cursor, &k, &k1, MDB_SET_RANGE);
    if (cursor != nullptr)
      mdb_cursor_close(cursor);
    const bool ok = rc == 0 ? fetch(k1, out) : fail_lmdb("prefix read", rc);
    mdb_txn_reset(reader_);
    return ok;
  }

  // The key 1 database holds the records themselves and is copied out; the key 2 database holds
  // key 1s, so each step fetches. The loop stops at the first cursor error or failed read.
  // MDB_NOTFOUND after the last entry is the normal end; any other code turns a clean scan into a
  // failure.
  bool scan(int key, ScanCheck& check) override {
    if (!begin_read())
      return false;
    MDB_cursor* cursor = nullptr;
    int rc = mdb_cursor_open(reader_, key == 1 ? by_key1_ : by_key2_, &cursor);
    Record record;
    bool ok = rc == 0;
    MDB_val k, v;
    for (MDB_cursor_op op = MDB_FIRST; ok; op = MDB_NEXT) {
      rc = mdb_cursor_get(cursor, &k, &v, op);
      if (rc != 0)
        break;
      ok = key == 1 ? copy(v, record) : fetch(v, record);
      if (ok)
        check.see(record);
    }
    if (cursor != nullptr)
      mdb_cursor_close(cursor);
    mdb_txn_reset(reader_);
    if (ok && rc != MDB_NOTFOUND)
      return fail_lmdb("scan", rc);
    return ok;
  }

  // A put with no flags overwrites the key 1 entry, or adds one when it is absent. The key 2
  // database is not written, so its entry keeps pointing at the same key 1.
  bool modify(const Record& record) override {
    MDB_txn* txn = nullptr;
    if (int rc = mdb_txn_begin(env_, nullptr, 0, &txn); rc != 0)
      return fail_lmdb("modify", rc);
    MDB_val k1 = value_of(record.key1_view());
    MDB_val data = value_of(record.bytes.data(), kRecordSize);
    if (int rc = mdb_put(txn, by_key1_, &k1, &data, 0); rc != 0) {
      mdb_txn_abort(txn);
      return fail_lmdb("modify", rc);
    }
    return commit(txn, "modify");
  }

  // Removes the key 2 entry, then the record, in one transaction. If either key is missing,
  // MDB_NOTFOUND aborts it and nothing is removed.
  bool remove(const Record& record) override {
    MDB_txn* txn = nullptr;
    if (int rc = mdb_txn_begin(env_, nullptr, 0, &txn); rc != 0)
      return fail_lmdb("delete", rc);
    MDB_val k1 = value_of(record.key1_view());
    MDB_val k2 = value_of(record.key2_view());
    int rc = mdb_del(txn, by_key2_, &k2, nullptr);
    if (rc == 0)
      rc = mdb_del(txn, by_key1_, &k1, nullptr);
    if (rc == 0)
      return commit(txn, "delete");
    mdb_txn_abort(txn);
    return fail_lmdb("delete", rc);
  }

 private:
  // The first read begins a read-only transaction. Later reads renew the handle that the previous
  // read reset, so each one sees the latest commit.
  bool begin_read() {
    const int rc = reader_ == nullptr ? mdb_txn_begin(env_, nullptr, MDB_RDONLY, &reader_)
                                      : mdb_txn_renew(reader_);
    return rc == 0 || fail_lmdb("begin read", rc);
  }

  bool commit(MDB_txn* txn, const char* what) {
    const int rc = mdb_txn_commit(txn);
    return rc == 0 || fail_lmdb(what, rc);
  }

  // Rejects any value that is not exactly one 121-byte record before copying it.
  bool copy(const MDB_val& v, Record& out) {
    if (v.mv_size != kRecordSize)
      return fail("record of wrong size");
    std::memcpy(out.bytes.data(), v.mv_data, kRecordSize);
    return true;
  }

  // Looks up key 1 in the record database.
  bool fetch(MDB_val k1, Record& out) {
    MDB_val v;
    const int rc = mdb_get(reader_, by_key1_, &k1, &v);
    // An absent key 1 is reported as "read: " followed by LMDB's text for the code.
    return rc == 0 ? copy(v, out) : fail_lmdb("read", rc);
  }

  // Looks up key 2, then the record through the key 1 it maps to.
  bool follow(MDB_val k2, Record& out) {
    MDB_val k1;
    const int rc = mdb_get(reader_, by_key2_, &k2, &k1);
    return rc == 0 ? fetch(k1, out) : fail_lmdb("read", rc);
  }

  bool fail_lmdb(const char* what, int rc) {
    return fail(std::string(what) + ": " + mdb_strerror(rc));
  }

  MDB_env* env_ = nullptr;
  // Kept between reads in the reset state; null until the first read and after close.
  MDB_txn* reader_ = nullptr;
  MDB_dbi by_key1_ = 0;
  MDB_dbi by_key2_ = 0;
};

}  // namespace

std::unique_ptr<Engine> make_lmdb_engine() {
  return std::make_unique<LmdbEngine>();
}

}  // namespace bench
