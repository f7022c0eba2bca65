// Placeholder definitions so callers can link while the store is written.
#include <quendex.h>

extern "C" {
// Create fails with its own error code, so no handle ever becomes usable here.
int16_t CREATEISAM(const char*, const StoreDefinition*) {
  return ISAM_DATA_CREATE_ERROR;
}
// Open fails with its own code, so the record calls below are only reached with a handle that
// never opened; each of them answers ISAM_NOT_OPEN.
int16_t OPENISAM(StoreHandle*, const char*) {
  return ISAM_DATA_OPEN_ERROR;
}
int16_t CLOSEISAM(StoreHandle*) {
  // Closing succeeds although nothing was opened, so cleanup after a failed open still sees
  // ISAM_OK.
  return ISAM_OK;
}
int16_t STOREISAM(StoreHandle*, const void*) {
  return ISAM_NOT_OPEN;
}
int16_t MODIFYISAM(StoreHandle*, const void*) {
  return ISAM_NOT_OPEN;
}
int16_t DELETEISAM(StoreHandle*, void*) {
  return ISAM_NOT_OPEN;
}
int16_t READISAM(StoreHandle*, int16_t, const char*, void*) {
  return ISAM_NOT_OPEN;
}
int16_t READFIRSTISAM(StoreHandle*, int16_t, const char*, void*) {
  return ISAM_NOT_OPEN;
}
int16_t READNEXTISAM(StoreHandle*, int16_t, void*) {
  return ISAM_NOT_OPEN;
}
// Writes an empty message when given a buffer, so a caller printing the text gets an empty string
// rather than leftover bytes.
int16_t ERRORISAM(int16_t, char* text) {
  if (text)
    text[0] = 0;
  return ISAM_OK;
}
int16_t WEP(int16_t) {
  return 1;
}
}
