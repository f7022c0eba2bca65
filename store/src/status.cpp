/*
 * Maps store status codes to fixed texts by a linear search of one table, and hands a text to C
 * callers through ERRORISAM, which copies it with its terminating zero into the caller's buffer.
 */
#include "status.h"

#include <quendex.h>

#include <cstring>

namespace quendex {
namespace {

struct StatusEntry {
  int16_t status;
  const char* text;
};

// Every text fits ERRORISAM's 38-byte buffer with its zero.
constexpr StatusEntry kTexts[] = {
    {ISAM_OK, "Operation completed OK"},
    {ISAM_RECORD_TOO_LARGE, "Data size requested exceeds maximum"},
    {ISAM_TOO_MANY_KEYS, "Too many indexes requested"},
    {ISAM_BAD_DEFINITION, "Invalid record or key definition"},
    {ISAM_BAD_ARGUMENT, "ISAM invalid argument"},
    {ISAM_DATA_CREATE_ERROR, "OS error on data create"},
    {ISAM_KEY_CREATE_ERROR, "OS error on key create"},
    {ISAM_DATA_OPEN_ERROR, "OS error on data open"},
    {ISAM_NOT_ISAM_DATA, "ISAM open of non-ISAM data"},
    {ISAM_KEY_OPEN_ERROR, "OS error on key open"},
    {ISAM_NOT_OPEN, "ISAM handle not open"},
    {ISAM_DATA_DAMAGED, "ISAM data file damaged"},
    {ISAM_KEY_DAMAGED, "ISAM key file damaged"},
    {ISAM_RECORD_PAST_END, "ISAM record number past end of data"},
    {ISAM_NULL_KEY, "ISAM store of null key"},
    {ISAM_SPLIT_WRITE_ERROR, "OS error on key split write"},
    {ISAM_DUPLICATE_KEY, "ISAM store of duplicate key"},
    {ISAM_UNPLACEABLE_KEY, "ISAM store of key outside key range"},
    {ISAM_MODIFY_KEY_CHANGED, "ISAM modify changes key or deleted"},
    {ISAM_READ_NULL_KEY, "ISAM direct read request for NULL key"},
    {ISAM_DELETE_NOT_FOUND, "ISAM direct read error on key delete"},
    {ISAM_DATA_READ_ERROR, "OS error on data read"},
    {ISAM_DATA_WRITE_ERROR, "OS error on data write"},
    {ISAM_KEY_READ_ERROR, "OS error on key read"},
    {ISAM_KEY_WRITE_ERROR, "OS error on key write"},
    {ISAM_INVALID_PATH, "ISAM invalid path number"},
    {ISAM_NOT_FOUND, "ISAM data not found"},
    {ISAM_END_OF_FILE, "ISAM data not found-EOF"},
};

}  // namespace

// Scans the table in order and returns the first matching text; each pointer is to a string
// literal, so it stays valid for the life of the program and the caller must not free it.
const char* StatusText(int16_t status) {
  for (const StatusEntry& entry : kTexts) {
    if (entry.status == status)
      return entry.text;
  }
  return "Unknown error";
}

}  // namespace quendex

// Gives ISAM_BAD_ARGUMENT only for a null buffer; any other call succeeds, and an unknown code
// copies "Unknown error".
extern "C" int16_t ERRORISAM(int16_t status, char* text) {
  if (text == nullptr)
    return ISAM_BAD_ARGUMENT;
  const char* source = quendex::StatusText(status);
  // The length copied comes from the text alone, so the buffer must be at least as long as the
  // longest text plus its zero.
  std::memcpy(text, source, std::strlen(source) + 1);
  return ISAM_OK;
}
