// The profile: an INI file of the program's in the user's configuration
// directory ($XDG_CONFIG_HOME, else ~/.config). Sections and keys compare
// without case; values are Windows-1252 text kept byte for byte, without
// the blanks around them. Lines the layer does not understand are kept.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Names the profile file: a bare name lives in the configuration directory,
// a name with a '/' is used as it stands.
void set_profile_file(std::string_view name);
// The full path of the profile file.
std::string profile_path();

// The value, or `def` when the file, section or key is missing.
std::string get_profile_string(std::string_view section, std::string_view key,
                               std::string_view def);
// Writes a value (the file and its directory are created when missing; the
// file is replaced atomically). False when it cannot be written.
bool write_profile_string(std::string_view section, std::string_view key, std::string_view value);

}  // namespace plat
