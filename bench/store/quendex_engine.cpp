// QUENDEX under test, through its public calls only: one store with the
// record's two keys, opened once per phase like the program opens a data set.
#include <quendex.h>

#include <cstdint>

#include "engine.h"

namespace bench {
namespace {

class QuendexEngine final : public Engine {
 public:
  ~QuendexEngine() override { close(); }

  std::string_view name() const override { return "quendex"; }

  bool create(const std::filesystem::path& dir) override {
    base_ = (dir / "Bench").string();
    const StoreDefinition definition = make_definition();
    if (const int16_t status = CREATEISAM(base_.c_str(), &definition); status != ISAM_OK) {
      return fail_status("create", status);
    }
    return open(dir);
  }

  bool open(const std::filesystem::path& dir) override {
    close();
    base_ = (dir / "Bench").string();
    handle_ = StoreHandle{};
    const int16_t status = OPENISAM(&handle_, base_.c_str());
    if (status != ISAM_OK)
      return fail_status("open", status);
    open_ = true;
    return true;
  }

  void close() override {
    if (open_)
      CLOSEISAM(&handle_);
    open_ = false;
  }

  bool insert(const Record& record) override {
    return check("store", STOREISAM(&handle_, record.bytes.data()));
  }

  bool read(int key, const char* text, Record& out) override {
    return check("read", READISAM(&handle_, static_cast<int16_t>(key), text, out.bytes.data()));
  }

  bool read_prefix(std::string_view prefix, Record& out) override {
    char text[kKey2Length + 1] = {};
    prefix.copy(text, std::min(prefix.size(), kKey2Length));
    return check("prefix read", READFIRSTISAM(&handle_, 2, text, out.bytes.data()));
  }

  // An empty prefix puts the key's position before its first key; each
  // following sequential read then returns the next record in key order.
  bool scan(int key, ScanCheck& check_scan) override {
    Record record;
    const auto number = static_cast<int16_t>(key);
    if (!check("scan start", READFIRSTISAM(&handle_, number, "", record.bytes.data()))) {
      return false;
    }
    for (;;) {
      const int16_t status = READNEXTISAM(&handle_, number, record.bytes.data());
      if (status == ISAM_END_OF_FILE)
        return true;
      if (status != ISAM_OK)
        return fail_status("scan", status);
      check_scan.see(record);
    }
  }

  // A modify rewrites the handle's current record, so the record is found by
  // key 1 first, as the program does.
  bool modify(const Record& record) override {
    Record current;
    return check("modify read", READISAM(&handle_, 1, record.key1(), current.bytes.data())) &&
           check("modify", MODIFYISAM(&handle_, record.bytes.data()));
  }

  // The delete finds the record through the keys in the buffer, and uses the
  // buffer as its own work space, hence the copy.
  bool remove(const Record& record) override {
    Record work = record;
    return check("delete", DELETEISAM(&handle_, work.bytes.data()));
  }

 private:
  static StoreDefinition make_definition() {
    StoreDefinition definition{};
    definition.record_size = static_cast<int16_t>(kRecordSize);
    definition.key_count = 2;
    definition.keys[0] = {static_cast<int16_t>(kKey1Offset), static_cast<int16_t>(kKey1Length), 0};
    definition.keys[1] = {static_cast<int16_t>(kKey2Offset), static_cast<int16_t>(kKey2Length), 0};
    return definition;
  }

  bool check(const char* what, int16_t status) {
    return status == ISAM_OK || fail_status(what, status);
  }

  bool fail_status(const char* what, int16_t status) {
    char text[64] = {};
    ERRORISAM(status, text);
    return fail(std::string(what) + ": " + std::to_string(status) + " " + text);
  }

  std::string base_;
  StoreHandle handle_{};
  bool open_ = false;
};

}  // namespace

std::unique_ptr<Engine> make_quendex_engine() {
  return std::make_unique<QuendexEngine>();
}

}  // namespace bench
