// Remembered guesses of which key block holds a key, per key file.
//
// Block ranges never overlap, so a guess is confirmed by reading the guessed
// block and checking its range; only when that fails is the chain walked from
// block 0. The guesses are never trusted on their own: every call still reads
// the block it uses from the file, so writes by other handles and processes
// are seen at once. Guesses are kept per key file identity (device and inode),
// which every handle on the same file shares.
#ifndef QUENDEX_HINTS_H
#define QUENDEX_HINTS_H

#include <cstdint>
#include <string_view>

#include "format.h"

namespace quendex {

struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool known = false;
};

// The file's identity from its status.
FileIdentity StatIdentity(int fd);
// The identity remembered for an open key file descriptor (found and
// remembered on first use).
FileIdentity IdentifyFile(int fd);
// Remembers (at open) or forgets (at close) a key file descriptor's identity.
FileIdentity RememberDescriptor(int fd);
void ForgetDescriptor(int fd);

struct BlockGuess {
  int32_t block = -1;     // the first known block whose high key is at or above the key
  int32_t previous = -1;  // the known block with the next lower high key, or -1
};

// Returns false when nothing is known that could hold key.
bool GuessBlock(const FileIdentity& file, std::string_view key, BlockGuess* guess);
// Records what the block now holds (called after every block read or write).
void LearnBlock(const FileIdentity& file, int32_t block, const KeyBlock& data);
// Drops everything known about the file (it was created afresh).
void ForgetFile(const FileIdentity& file);

}  // namespace quendex

#endif  // QUENDEX_HINTS_H
