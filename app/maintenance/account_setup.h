// Making an account current at start-up or on a change of working account.
// Data sets are created only when their files do not exist: a data set that
// exists but cannot be opened or read (a damaged header, an I/O error, a
// missing control record) is reported in a message box that names the file
// and the store's status text, and is left exactly as it is.
#pragma once

#include <string>
#include <string_view>

#include "maintenance/create_data_sets.h"
#include "platform/types.h"

namespace vantrel {

enum class Outcome {
  ready,     // read from existing files
  created,   // the files did not exist and were created
  unusable,  // the files exist but cannot be used; reported, nothing changed
};

// Whether the automatic data set is set up along with a new checks data set.
enum class WithAutomatic { yes, no };

// Reads account `id` from "Accnt" into the account buffer and takes its data
// path and data set names into the working account. Creates "Accnt" with the
// default account first when its files do not exist.
Outcome LoadAccount(std::string_view id, const ProgressSink& progress, plat::Hwnd owner);

// Reads the working account's ControlRecord into the check buffer. When the
// checks data set does not exist, creates it and then the payees, categories
// (and automatic) data sets that do not exist either, and sets the buffer to
// the starting state: balance 0, item counter 1, next check 100, next
// online-banking number 0, triggers off (also written to the new
// ControlRecord on disk). When it is unusable the buffer gets
// that starting state too, so the program can go on showing the account.
Outcome LoadControlRecord(const ProgressSink& progress, WithAutomatic automatic, plat::Hwnd owner);

// The full name of a data set's data file (base name + ".IDT"), as messages
// name it.
std::string DataFileName(std::string_view base);

// The message shown for a data set that exists but cannot be used.
std::string UnusableMessage(std::string_view file, std::string_view status_text);

}  // namespace vantrel
