/*
 * Reads an account's register and category descriptions through the store into a RegisterExport,
 * formats it with FormatCsv or FormatQif, and writes the result through a temporary file that is
 * renamed over the target. Each data set is opened inside an OpenedDataSet, whose destructor
 * closes it on every return path. The account record comes first, because it names the categories
 * and checks data sets; categories are read before checks. Errors travel as text: an empty string
 * means success, and the first non-empty one stops the chain and is printed by RunExport.
 */
#include "export/register_export.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/control_record.h"
#include "core/store_io.h"
#include "core/working_account.h"

namespace vantrel {
namespace {

// Closes a store handle that this module opened when the scope ends.
struct OpenedDataSet {
  StoreHandle handle{};
  // Runs on every return path of the reading functions, including the early error returns.
  ~OpenedDataSet() { CloseAfterUse(handle); }
};

std::string Unreadable(const std::string& base, Status status) {
  return "cannot read the data set " + base + ": " + StatusText(status);
}

// The existence check comes first, so a missing data set gets a message naming its .IDT file
// instead of a store status text. Returns an empty string once the set is open.
std::string OpenExisting(OpenedDataSet& data_set, const std::string& base) {
  if (!DataSetExists(base))
    return "the data set " + base + " is missing (no " + base + ".IDT)";
  const Status status = OpenDataSet(data_set.handle, base);
  return status == ISAM_OK ? std::string() : Unreadable(base, status);
}

// Reads every record of a data set in key-1 order and hands it to `take`.
template <class R, class Take>
std::string ReadAll(const std::string& base, Take take) {
  // Declared before the open, so the handle is closed however ReadAll returns.
  OpenedDataSet data_set;
  if (std::string error = OpenExisting(data_set, base); !error.empty())
    return error;
  R record;
  Status status = ReadFirstRecord(data_set.handle, 1, "", record);
  while (status == ISAM_OK) {
    status = ReadNextRecord(data_set.handle, 1, record);
    if (status == ISAM_OK)
      take(record);
  }
  // End of file is the normal way the walk stops; any other status becomes an error text naming
  // the data set.
  return status == ISAM_END_OF_FILE ? std::string() : Unreadable(base, status);
}

// Base name of an account's data set: its data path (relative to the data
// directory unless it is absolute) followed by the data set's name.
std::string AccountBaseName(const std::string& data_dir, const WorkingAccount& wa,
                            std::string_view name) {
  const std::string base = BaseName(wa, name);
  // For example, with data_dir "/srv/data", a base of "acct/CHK" becomes "/srv/data/acct/CHK",
  // while "/x/CHK" is kept as it is.
  return base.starts_with('/') ? base : data_dir + "/" + base;
}

std::string ReadAccount(const std::string& data_dir, std::string_view account_id,
                        AccountRecord& account) {
  // The accounts data set lies directly in the data directory and is looked up by key 1 with the
  // account id.
  const std::string base = data_dir + "/" + kAccountsName;
  OpenedDataSet accounts;
  if (std::string error = OpenExisting(accounts, base); !error.empty())
    return error;
  const Status status = ReadRecord(accounts.handle, 1, account_id, account);
  // A missing account gets its own message naming the account and directory, not the store status.
  if (status == ISAM_NOT_FOUND)
    return "there is no account \"" + std::string(account_id) + "\" in " + data_dir;
  return status == ISAM_OK ? std::string() : Unreadable(base, status);
}

// The file's mode as a plain new file would get it (0666 less the umask),
// rather than the private mode of a temporary file.
mode_t NewFileMode() {
  // The umask can only be read by setting it, so it is set to 0 and then put back at once. For
  // example, with umask 022 the mode is 0666 & ~022 = 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped; EINTR is
// retried, and any other failure returns errno's text.
std::string WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return std::strerror(errno);
    done += static_cast<std::size_t>(n);
  }
  return {};
}

}  // namespace

std::string ReadRegister(const std::string& data_dir, std::string_view account_id,
                         RegisterExport& out) {
  AccountRecord account;
  if (std::string error = ReadAccount(data_dir, account_id, account); !error.empty())
    return error;
  WorkingAccount wa;
  TakeAccount(wa, account);
  // Cleared first, so nothing from an earlier call stays in the result.
  out = {};
  std::string error = ReadAll<CategoryRecord>(
      AccountBaseName(data_dir, wa, wa.categories_name), [&](const CategoryRecord& category) {
        // Keyed by the first byte of the category code, the key Description looks up for an item's
        // category.
        out.categories[category.code.raw()[0]] = category.description.str();
      });
  if (!error.empty())
    return error;
  return ReadAll<CheckRecord>(AccountBaseName(data_dir, wa, wa.checks_name),
                              [&](const CheckRecord& item) {
                                // The control record is skipped, so items holds only register
                                // entries.
                                if (!IsControlRecord(item))
                                  out.items.push_back(item);
                              });
}

std::string ReplaceFile(const std::string& path, std::string_view bytes) {
  // mkstemp needs a writable, NUL-terminated template ending in XXXXXX, hence the vector copy.
  std::string temp = path + ".XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0)
    return "cannot write " + path + ": " + std::strerror(errno);
  // temp now holds the generated name, which rename and unlink need below.
  temp = name.data();
  std::string error = WriteAll(fd, bytes);
  // mkstemp creates the file readable only by its owner, so it gets the ordinary new-file mode
  // before it replaces the target.
  if (error.empty() && ::fchmod(fd, NewFileMode()) != 0)
    error = std::strerror(errno);
  // A close error is still reported, because a delayed write error can surface only at close.
  if (::close(fd) != 0 && error.empty())
    error = std::strerror(errno);
  // The temporary file sits in the same directory as path, so rename replaces the target in one
  // step.
  if (error.empty() && ::rename(temp.c_str(), path.c_str()) != 0)
    error = std::strerror(errno);
  if (error.empty())
    return {};
  ::unlink(temp.c_str());
  return "cannot write " + path + ": " + error;
}

int RunExport(const ExportRequest& request) {
  RegisterExport reg;
  std::string error = ReadRegister(request.data_dir, request.account_id, reg);
  if (error.empty()) {
    // Any format other than csv produces QIF.
    const std::string text = request.format == ExportFormat::csv ? FormatCsv(reg) : FormatQif(reg);
    error = ReplaceFile(request.file, text);
  }
  if (error.empty())
    return 0;
  std::fprintf(stderr, "vantrel: %s\n", error.c_str());
  return 1;
}

}  // namespace vantrel
