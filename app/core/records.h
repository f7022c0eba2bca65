// Record layouts of the program's data sets. Every record is a packed byte
// image of fixed size; the structs below are decoded copies, and Encode and
// Decode convert field by field (little-endian integers, IEEE doubles,
// zero-terminated texts padded to their width).
//
//   AccountRecord  "Accnt"   137 bytes  key 1: offset 0, length 1
//   CheckRecord    checks    121 bytes  key 1: offset 0, length 4; key 2: offset 5, length 30
//   CategoryRecord catgy      18 bytes  key 1: offset 0, length 1
//   PayeeRecord    payees    143 bytes  key 1: offset 0, length 25
//   TriggerRecord  "Auto"    107 bytes  key 1: offset 0, length 27
//
// All keys are unique.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/coding.h"

namespace vantrel {

// One key of a data set: where the key field lies in the record.
struct KeyLayout {
  std::int16_t offset;
  std::int16_t length;
};

// Record size and keys of a data set, as given to the store when it is created.
struct DataSetLayout {
  std::int16_t record_size;
  std::vector<KeyLayout> keys;
};

struct AccountRecord {
  static constexpr std::size_t kSize = 137;
  FixedText<2> account_id;
  FixedText<21> name;
  FixedText<21> account_number;
  FixedText<21> bank;
  FixedText<51> path;
  FixedText<7> checks_file;
  FixedText<7> categories_file;
  FixedText<7> payees_file;

  template <class S>
  void fields(S& s) {
    s(account_id), s(name), s(account_number), s(bank), s(path);
    s(checks_file), s(categories_file), s(payees_file);
  }
};

// One register item. The item numbered "0000" is the ControlRecord, whose
// fields carry the account's running state (see control_record.h).
struct CheckRecord {
  static constexpr std::size_t kSize = 121;
  FixedText<5> number;
  FixedText<31> payee_key;
  FixedText<26> payee;
  std::int16_t item_no = 0;
  FixedText<9> date;
  std::int16_t tax_item = 0;
  double amount = 0.0;
  FixedText<31> memo;
  char category = 0;
  std::int16_t cleared = 0;
  std::int16_t credit = 0;
  std::int16_t voided = 0;

  template <class S>
  void fields(S& s) {
    s(number), s(payee_key), s(payee), s(item_no), s(date), s(tax_item), s(amount);
    s(memo), s(category), s(cleared), s(credit), s(voided);
  }
};

struct CategoryRecord {
  static constexpr std::size_t kSize = 18;
  FixedText<2> code;
  FixedText<16> description;

  template <class S>
  void fields(S& s) {
    s(code), s(description);
  }
};

struct PayeeRecord {
  static constexpr std::size_t kSize = 143;
  FixedText<26> name;
  FixedText<26> description;
  FixedText<26> address;
  FixedText<26> city;
  FixedText<3> state;
  FixedText<11> zip;
  FixedText<13> phone;
  double paid_to_date = 0.0;
  std::int16_t due_day = 0;
  std::int16_t print = 0;

  template <class S>
  void fields(S& s) {
    s(name), s(description), s(address), s(city), s(state), s(zip), s(phone);
    s(paid_to_date), s(due_day), s(print);
  }
};

struct TriggerRecord {
  static constexpr std::size_t kSize = 107;
  FixedText<28> trigger_key;
  FixedText<26> payee;
  std::int16_t payment_day = 0;
  char type = 0;
  double amount = 0.0;
  char category = 0;
  std::int16_t notification_period = 0;
  FixedText<31> memo;
  std::int16_t tax_item = 0;
  std::array<std::int16_t, 3> reserved = {0, 0, 0};

  template <class S>
  void fields(S& s) {
    s(trigger_key), s(payee), s(payment_day), s(type), s(amount), s(category);
    s(notification_period), s(memo), s(tax_item);
    for (auto& r : reserved)
      s(r);
  }
};

// How a register item takes its number: a check or an online-banking
// payment the number typed (proposed from the next check or next
// online-banking number), every other item 6000 + the item counter.
enum class Numbering { kCheck, kOnlineBanking, kCounter };

// Ends the program when a record's field walk does not cover exactly its
// size: a layout fault that would write or read the files wrongly, checked
// in every build.
inline void CheckFieldWalk(std::size_t walked, std::size_t size) {
  if (walked != size)
    std::abort();
}

template <class R>
using RecordImage = std::array<std::uint8_t, R::kSize>;

// Encodes a record into its exact file image.
template <class R>
RecordImage<R> Encode(const R& record) {
  RecordImage<R> image{};
  FieldWriter writer(image);
  const_cast<R&>(record).fields(writer);  // fields() only reads when writing
  CheckFieldWalk(writer.position(), R::kSize);
  return image;
}

// Decodes a file image; `bytes` must hold at least R::kSize bytes.
template <class R>
R Decode(std::span<const std::uint8_t> bytes) {
  R record;
  FieldReader reader(bytes.first(R::kSize));
  record.fields(reader);
  CheckFieldWalk(reader.position(), R::kSize);
  return record;
}

// The layout each data set is created with.
DataSetLayout AccountsLayout();
DataSetLayout ChecksLayout();
DataSetLayout CategoriesLayout();
DataSetLayout PayeesLayout();
DataSetLayout TriggersLayout();

// Item number as its four-digit key text, "%04d".
std::string FormatItemNumber(int item_no);
// Key 2 of a CheckRecord: the payee cut to 25 characters and blank-padded to
// 25, then the item number as four digits ("%-25s%04d").
std::string FormatPayeeKey(std::string_view payee, int item_no);
// Key of a TriggerRecord: the payee padded to 25, then the day as "%02d".
std::string FormatTriggerKey(std::string_view payee, int payment_day);

// The default account "0" that a new account data set starts with.
AccountRecord DefaultAccount();
// The six default categories, in the order they are stored.
std::vector<CategoryRecord> DefaultCategories();

}  // namespace vantrel
