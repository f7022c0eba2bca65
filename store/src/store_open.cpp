// Creating, opening and closing stores, and the helpers every call shares.
#include <algorithm>
#include <cstring>

#include "coding.h"
#include "file_layer.h"
#include "hints.h"
#include "store.h"

namespace quendex {

// Refuses a null handle with ISAM_BAD_ARGUMENT. Gives ISAM_NOT_OPEN when the open count lies
// outside 1..kMaxOpenCount or the stored definition fails CheckDefinition, so a handle OPENISAM
// never filled in is turned away.
int16_t CheckOpen(const StoreHandle* handle) {
  if (handle == nullptr)
    return ISAM_BAD_ARGUMENT;
  if (handle->open_count < 1 || handle->open_count > kMaxOpenCount)
    return ISAM_NOT_OPEN;
  if (CheckDefinition(handle->definition) != ISAM_OK)
    return ISAM_NOT_OPEN;
  return ISAM_OK;
}

int16_t CheckPath(const StoreHandle* handle, int16_t key_number) {
  if (const int16_t status = CheckOpen(handle); status != ISAM_OK)
    return status;
  // key_number is 1-based. With key_count 2, numbers 1 and 2 pass, while 0 and 3 give
  // ISAM_INVALID_PATH.
  if (key_number < 1 || key_number > handle->definition.key_count)
    return ISAM_INVALID_PATH;
  return ISAM_OK;
}

int64_t SlotOffset(const StoreDefinition& definition, int32_t record) {
  // Slots follow the header directly: record 0 starts at kHeaderSize and record 2 at kHeaderSize +
  // 2 * record_size. The product is taken in 64 bits so a large record number cannot overflow
  // int32.
  return kHeaderSize + int64_t{record} * definition.record_size;
}

int16_t CountSlots(const StoreHandle& handle, int32_t* slots) {
  const int64_t size = Files().Size(handle.data_file);
  if (size < 0)
    return ISAM_DATA_READ_ERROR;
  const int record_size = handle.definition.record_size;
  // A sound file is the header, whole slots, then the end marker. With record_size 100, a size of
  // kEmptyDataSize + 300 holds 3 slots, while kEmptyDataSize + 250 is ISAM_DATA_DAMAGED.
  if (size < kEmptyDataSize || (size - kEmptyDataSize) % record_size != 0) {
    return ISAM_DATA_DAMAGED;
  }
  const int64_t count = (size - kEmptyDataSize) / record_size;
  // Slot numbers are int32, and the next append takes slot number count, so a count of INT32_MAX
  // or more is refused.
  if (count >= INT32_MAX)
    return ISAM_DATA_DAMAGED;
  *slots = static_cast<int32_t>(count);
  return ISAM_OK;
}

namespace {

// Reads slot record into bytes (record size + 6 bytes of room).
int16_t LoadSlot(const StoreHandle& handle, int32_t record, uint8_t* bytes) {
  if (record < 0)
    return ISAM_RECORD_PAST_END;
  // Reading the slot with the 6 bytes after it proves in one call that the
  // slot lies wholly before the end marker.
  const int size = handle.definition.record_size;
  const int64_t offset = SlotOffset(handle.definition, record);
  const int64_t got = Files().ReadAt(handle.data_file, bytes, size + kEndMarkerSize, offset);
  if (got < 0)
    return ISAM_DATA_READ_ERROR;
  // A short read means the slot touches the end, or the file length is off.
  if (got < size + kEndMarkerSize) {
    // Near the end: a damaged length still lets whole slots after the header be read.
    const int64_t length = Files().Size(handle.data_file);
    if (length < 0)
      return ISAM_DATA_READ_ERROR;
    int32_t slots = 0;
    if (CountSlots(handle, &slots) != ISAM_OK)
      slots = static_cast<int32_t>((length - kHeaderSize) / size);
    if (record >= slots)
      return ISAM_RECORD_PAST_END;
    // A slot below that count is accepted without its 6 trailing bytes, but the slot itself must
    // have been read whole.
    if (got < size)
      return ISAM_DATA_READ_ERROR;
  }
  return ISAM_OK;
}

}  // namespace

int16_t ReadSlot(const StoreHandle& handle, int32_t record, void* out) {
  // The buffer keeps room for the marker bytes LoadSlot reads past the slot. Only record_size
  // bytes are copied to out.
  uint8_t bytes[ISAM_MAX_RECORD_SIZE + kEndMarkerSize];
  const int16_t status = LoadSlot(handle, record, bytes);
  if (status == ISAM_OK)
    std::memcpy(out, bytes, handle.definition.record_size);
  return status;
}

int16_t ReadKeyedSlot(const StoreHandle& handle, int32_t record, int k, std::string_view key,
                      void* out) {
  uint8_t bytes[ISAM_MAX_RECORD_SIZE + kEndMarkerSize];
  const int16_t status = LoadSlot(handle, record, bytes);
  if (status != ISAM_OK)
    return status;
  const int size = handle.definition.record_size;
  // A slot that is marked deleted, or whose field k no longer holds key, gives ISAM_KEY_DAMAGED
  // and leaves out untouched.
  if (!FieldHolds(handle.definition, k, bytes, key) || IsDeletedSlot(bytes, size))
    return ISAM_KEY_DAMAGED;
  std::memcpy(out, bytes, size);
  return ISAM_OK;
}

int16_t WriteSlot(const StoreHandle& handle, int32_t record, const void* bytes) {
  const int size = handle.definition.record_size;
  if (Files().WriteAt(handle.data_file, bytes, size, SlotOffset(handle.definition, record)) !=
      size) {
    return ISAM_DATA_WRITE_ERROR;
  }
  return ISAM_OK;
}

std::string DataFileName(const char* base_name) {
  return std::string(base_name) + ".IDT";
}

std::string KeyFileName(const char* base_name, int k) {
  // Key file k is named with the single character '0' + k, so k 0 gives base name + "0.IKY".
  return std::string(base_name) + static_cast<char>('0' + k) + ".IKY";
}

// Puts every key path at block 0, entry 0, the position from which a sequential read starts at the
// first key.
void ResetPositions(StoreHandle* handle) {
  for (KeyPath& path : handle->key_paths) {
    path.current_block = 0;
    path.current_entry = 0;
  }
}

namespace {

// Creates (or empties) path and checks that it opens for reading and writing.
bool CreateEmpty(const std::string& path, int* fd) {
  const int created = Files().Open(path, OpenMode::kCreate);
  if (created < 0)
    return false;
  // The create-mode descriptor is closed, and the reopen in existing mode supplies the returned
  // descriptor.
  Files().Close(created);
  *fd = Files().Open(path, OpenMode::kExisting);
  return *fd >= 0;
}

int16_t CreateFiles(const char* base_name, const StoreDefinition& definition) {
  int fd = -1;
  if (!CreateEmpty(DataFileName(base_name), &fd))
    return ISAM_DATA_CREATE_ERROR;
  // A new data file is the encoded definition followed directly by the end marker: kEmptyDataSize
  // bytes and no slots.
  uint8_t bytes[kEmptyDataSize];
  EncodeDefinition(definition, bytes);
  std::memcpy(bytes + kHeaderSize, kEndMarker, kEndMarkerSize);
  const bool written = Files().WriteAt(fd, bytes, kEmptyDataSize, 0) == kEmptyDataSize;
  Files().Close(fd);
  if (!written)
    return ISAM_DATA_CREATE_ERROR;
  for (int k = 0; k < definition.key_count; ++k) {
    if (!CreateEmpty(KeyFileName(base_name, k), &fd))
      return ISAM_KEY_CREATE_ERROR;
    // Guesses about the file's former blocks no longer hold.
    ForgetFile(StatIdentity(fd));
    Files().Close(fd);
  }
  return ISAM_OK;
}

// Checks the header and the end marker of an opened data file.
int16_t ReadHeader(int fd, StoreDefinition* definition) {
  uint8_t header[kHeaderSize];
  if (Files().ReadAt(fd, header, kHeaderSize, 0) != kHeaderSize)
    return ISAM_NOT_ISAM_DATA;
  *definition = DecodeDefinition(header);
  // A header that is short or fails CheckDefinition means the file is no store
  // (ISAM_NOT_ISAM_DATA). A bad size or a missing trailing marker means a damaged store.
  if (CheckDefinition(*definition) != ISAM_OK)
    return ISAM_NOT_ISAM_DATA;
  const int64_t size = Files().Size(fd);
  if (size < kEmptyDataSize || (size - kEmptyDataSize) % definition->record_size != 0) {
    return ISAM_DATA_DAMAGED;
  }
  char marker[kEndMarkerSize];
  if (Files().ReadAt(fd, marker, kEndMarkerSize, size - kEndMarkerSize) != kEndMarkerSize ||
      std::memcmp(marker, kEndMarker, kEndMarkerSize) != 0) {
    return ISAM_DATA_DAMAGED;
  }
  return ISAM_OK;
}

// Only the first key_files key descriptors are closed, each forgotten by the hints first. This
// lets a partly attached handle release just what it opened.
void CloseFiles(StoreHandle* handle, int key_files) {
  for (int k = 0; k < key_files; ++k) {
    ForgetDescriptor(handle->key_paths[k].key_file);
    Files().Close(handle->key_paths[k].key_file);
  }
  Files().Close(handle->data_file);
}

// Opens a file and checks that its descriptor fits the handle's int16 field.
int OpenForHandle(const std::string& path) {
  const int fd = Files().Open(path, OpenMode::kExisting);
  // The handle keeps descriptors as int16_t, so a larger one is closed and reported as a failure.
  if (fd > INT16_MAX) {
    Files().Close(fd);
    return -1;
  }
  return fd;
}

int16_t AttachFiles(StoreHandle* handle, const char* base_name) {
  const int data = OpenForHandle(DataFileName(base_name));
  if (data < 0)
    return ISAM_DATA_OPEN_ERROR;
  handle->data_file = static_cast<int16_t>(data);
  StoreDefinition definition;
  if (const int16_t status = ReadHeader(data, &definition); status != ISAM_OK) {
    Files().Close(data);
    return status;
  }
  for (int k = 0; k < definition.key_count; ++k) {
    const int key = OpenForHandle(KeyFileName(base_name, k));
    if (key < 0) {
      // The k key files already opened and the data file are closed again.
      CloseFiles(handle, k);
      return ISAM_KEY_OPEN_ERROR;
    }
    handle->key_paths[k].key_file = static_cast<int16_t>(key);
    RememberDescriptor(key);
  }
  // The definition reaches the handle only once every file has opened.
  handle->definition = definition;
  return ISAM_OK;
}

}  // namespace
}  // namespace quendex

using namespace quendex;

extern "C" {

int16_t CREATEISAM(const char* base_name, const StoreDefinition* definition) {
  if (base_name == nullptr || definition == nullptr)
    return ISAM_BAD_ARGUMENT;
  if (const int16_t status = CheckDefinition(*definition); status != ISAM_OK)
    return status;
  return CreateFiles(base_name, *definition);
}

int16_t OPENISAM(StoreHandle* handle, const char* base_name) {
  if (handle == nullptr)
    return ISAM_BAD_ARGUMENT;
  // A count outside 0..kMaxOpenCount is taken as an uninitialised handle and reset to 0.
  if (handle->open_count < 0 || handle->open_count > kMaxOpenCount)
    handle->open_count = 0;
  if (handle->open_count >= kMaxOpenCount)
    return ISAM_BAD_ARGUMENT;
  // An open handle only counts the extra open. base_name is then ignored and no file is reopened.
  if (handle->open_count >= 1) {
    ++handle->open_count;
    return ISAM_OK;
  }
  if (base_name == nullptr)
    return ISAM_BAD_ARGUMENT;
  if (const int16_t status = AttachFiles(handle, base_name); status != ISAM_OK)
    return status;
  handle->open_count = 1;
  handle->current_record = 0;
  ResetPositions(handle);
  return ISAM_OK;
}

int16_t CLOSEISAM(StoreHandle* handle) {
  if (handle == nullptr)
    return ISAM_BAD_ARGUMENT;
  // A handle that is not open is reset to a count of 0, and the close still reports ISAM_OK.
  if (handle->open_count < 1 || handle->open_count > kMaxOpenCount) {
    handle->open_count = 0;
    return ISAM_OK;
  }
  // Files are released only when the last open is closed.
  if (--handle->open_count > 0)
    return ISAM_OK;
  // When the stored definition fails the check, key_count cannot be relied on, so only the data
  // file is closed.
  const int key_count =
      CheckDefinition(handle->definition) == ISAM_OK ? handle->definition.key_count : 0;
  CloseFiles(handle, key_count);
  return ISAM_OK;
}

int16_t WEP(int16_t /*exit_kind*/) {
  // Returns 1 whatever exit_kind is.
  return 1;
}

}  // extern "C"
