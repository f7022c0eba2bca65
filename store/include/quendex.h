/* QUENDEX: a small keyed record store.
 *
 * A store named by a base name keeps fixed-size records in a data file
 * (base name + ".IDT") and one key file per key (base name + key digit +
 * ".IKY"). Every call works through a caller-owned StoreHandle, reads what it
 * needs from the files (so handles and processes see each other's writes at
 * once) and returns a status code: ISAM_OK on success, otherwise one of the
 * codes below, whose text ERRORISAM gives.
 *
 * The library keeps no pointer to any caller block after a call returns and
 * allocates nothing the caller frees. It serves one call at a time.
 */
#ifndef QUENDEX_H
#define QUENDEX_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(QUENDEX_BUILDING)
#define QUENDEX_API __attribute__((visibility("default")))
#else
#define QUENDEX_API
#endif

/* Limits of a store. */
#define ISAM_MAX_RECORD_SIZE 499 /* bytes per record */
#define ISAM_MAX_KEYS 5
#define ISAM_MAX_KEY_LENGTH 58   /* bytes of a key field, without the zero */
#define ISAM_STATUS_TEXT_SIZE 38 /* smallest buffer ERRORISAM may be given */

/* One key of a store: where its text lies in the record and whether equal
 * keys are allowed (0 = unique, any other value = duplicates allowed). */
typedef struct KeyDescriptor {
  int16_t offset;
  int16_t length;
  int16_t duplicates;
} KeyDescriptor;

/* The definition of a store: 17 int16 words, kept as the data file's header.
 * Descriptors beyond key_count are not significant. */
typedef struct StoreDefinition {
  int16_t record_size;
  int16_t key_count;
  KeyDescriptor keys[ISAM_MAX_KEYS];
} StoreDefinition;

/* Per key: its open key file and the position of its sequential read.
 * (current_block, current_entry) = (0, 0) is the position before the first key. */
typedef struct KeyPath {
  int16_t key_file;
  int32_t current_block;
  int16_t current_entry;
} KeyPath;

/* The caller's handle of an open store. Zero-fill it before its first use. */
typedef struct StoreHandle {
  int16_t data_file;          /* descriptor of the open data file */
  int16_t open_count;         /* 0 = closed; n = opened n times, not yet closed */
  StoreDefinition definition; /* copy of the data file's header, read at open */
  int32_t current_record;     /* record MODIFYISAM and DELETEISAM act on */
  KeyPath key_paths[ISAM_MAX_KEYS];
} StoreHandle;

/* Status codes. */
enum {
  ISAM_OK = 0,
  ISAM_RECORD_TOO_LARGE = 5,    /* record size 500 or more */
  ISAM_TOO_MANY_KEYS = 6,       /* more than 5 keys */
  ISAM_BAD_DEFINITION = 7,      /* record size below 1, negative key count, or a key
                                   field empty, longer than 58 bytes or outside the record */
  ISAM_BAD_ARGUMENT = 8,        /* a null pointer where a handle, name or buffer belongs;
                                   a 101st nested open; a key position outside a block */
  ISAM_DATA_CREATE_ERROR = 10,  /* data file cannot be created */
  ISAM_KEY_CREATE_ERROR = 12,   /* a key file cannot be created */
  ISAM_DATA_OPEN_ERROR = 20,    /* data file cannot be opened */
  ISAM_NOT_ISAM_DATA = 22,      /* data file has no valid header */
  ISAM_KEY_OPEN_ERROR = 24,     /* a key file cannot be opened */
  ISAM_NOT_OPEN = 26,           /* the handle is not open */
  ISAM_DATA_DAMAGED = 27,       /* data file length does not fit its header */
  ISAM_KEY_DAMAGED = 28,        /* a key block is malformed, the block chain loops, or a
                                   key entry names a deleted slot or one whose key field
                                   differs from the entry */
  ISAM_RECORD_PAST_END = 29,    /* a record number names no slot of the data file */
  ISAM_NULL_KEY = 30,           /* store: a key text is empty */
  ISAM_SPLIT_WRITE_ERROR = 32,  /* store: a full block could not be written during a split */
  ISAM_DUPLICATE_KEY = 34,      /* store: the key exists and must be unique */
  ISAM_UNPLACEABLE_KEY = 36,    /* store: a key begins with "~" or a byte above it */
  ISAM_MODIFY_KEY_CHANGED = 38, /* modify: the record is deleted or its key fields differ */
  ISAM_READ_NULL_KEY = 50,      /* exact read of an empty key text */
  ISAM_DELETE_NOT_FOUND = 60,   /* delete: the record is not on file under one of its keys */
  ISAM_DATA_READ_ERROR = 900,
  ISAM_DATA_WRITE_ERROR = 910,
  ISAM_KEY_READ_ERROR = 920,
  ISAM_KEY_WRITE_ERROR = 930,
  ISAM_INVALID_PATH = 940, /* key number below 1 or above the number of keys */
  ISAM_NOT_FOUND = 950,    /* no such key; exact read on an empty key file */
  ISAM_END_OF_FILE = 960   /* sequential read at the end; reads on an empty key file */
};

/* Makes a new empty store, emptying any files of the same names: a 40-byte
 * data file (header and end marker) and one empty key file per key. */
QUENDEX_API int16_t CREATEISAM(const char* base_name, const StoreDefinition* definition);

/* Attaches a closed handle to the store base_name (count becomes 1), or only
 * counts one more open of an open handle (at most 100). A count below 0 or
 * above 100 is taken as closed. A failed open closes what it opened and
 * leaves the handle closed. */
QUENDEX_API int16_t OPENISAM(StoreHandle* handle, const char* base_name);

/* Counts one open less; the last close closes the files. Closing a closed
 * handle returns ISAM_OK and leaves it closed. */
QUENDEX_API int16_t CLOSEISAM(StoreHandle* handle);

/* Appends the record and enters all its keys. On any failure nothing is
 * written and the current record becomes 0; on success it is the new record
 * and each key's position is the new entry. The record and the end marker
 * reach the data file before any key names the new slot, so a store cut short
 * leaves no key that names a slot without its record ("quendex repair" takes
 * such a half-stored record in or out). */
QUENDEX_API int16_t STOREISAM(StoreHandle* handle, const void* record);

/* Rewrites the current record in place. The key fields must be those on file
 * (ISAM_MODIFY_KEY_CHANGED otherwise); key files and positions are untouched. */
QUENDEX_API int16_t MODIFYISAM(StoreHandle* handle, const void* record);

/* Deletes the record whose key fields the buffer holds: removes its key
 * entries and marks its slot deleted. If one key is not on file for that
 * record, returns ISAM_DELETE_NOT_FOUND and changes nothing; if the slot the
 * entries name is deleted or holds other key fields, ISAM_KEY_DAMAGED and
 * changes nothing. On return the
 * buffer holds the record as it was (one key) or the deleted slot (more keys);
 * every key's position is (0, 0). */
QUENDEX_API int16_t DELETEISAM(StoreHandle* handle, void* record);

/* The three reads check the slot a key entry names: a deleted slot gives
 * ISAM_KEY_DAMAGED, one past the data ISAM_RECORD_PAST_END, one whose key
 * field differs from the entry ISAM_KEY_DAMAGED; the buffer is not touched. */

/* Reads the record whose key key_number (1 = first) equals key_text. */
QUENDEX_API int16_t READISAM(StoreHandle* handle, int16_t key_number, const char* key_text,
                             void* record);

/* Reads the first record in key order whose key begins with key_text. An empty
 * key_text reads nothing, returns ISAM_OK and sets the position before the first key. */
QUENDEX_API int16_t READFIRSTISAM(StoreHandle* handle, int16_t key_number, const char* key_text,
                                  void* record);

/* Reads the record after the key's position in key order; ISAM_END_OF_FILE at
 * the end, after which the position is back before the first key. */
QUENDEX_API int16_t READNEXTISAM(StoreHandle* handle, int16_t key_number, void* record);

/* Copies the status's text, zero-terminated, into text (at least 38 bytes);
 * returns ISAM_OK, or ISAM_BAD_ARGUMENT for a null buffer. */
QUENDEX_API int16_t ERRORISAM(int16_t status, char* text);

/* The library's exit routine; returns 1 and does nothing else. */
QUENDEX_API int16_t WEP(int16_t exit_kind);

#ifdef __cplusplus
}
#endif

#endif /* QUENDEX_H */
