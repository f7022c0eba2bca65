// The profile: a small INI file read and written byte for byte.
#include "platform/profile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <fstream>
#include <sstream>
#include <vector>

namespace plat {
namespace {

std::string& file_name() {
  static std::string name = "platform.ini";
  return name;
}

// ASCII case-insensitive equality, so section and key names match regardless of case.
bool same(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string trim(std::string s) {
  // Only spaces, tabs and carriage returns count as blanks.
  size_t b = s.find_first_not_of(" \t\r");
  size_t e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// A missing or unreadable file yields no lines, so reads return their defaults and a write starts
// a new file. Trailing carriage returns are dropped so CRLF files parse.
std::vector<std::string> read_lines() {
  std::vector<std::string> lines;
  std::ifstream in(profile_path(), std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool is_section(const std::string& line, std::string* name) {
  std::string t = trim(line);
  if (t.size() < 2 || t.front() != '[' || t.back() != ']')
    return false;
  if (name)
    *name = trim(t.substr(1, t.size() - 2));
  return true;
}

// Splits "key=value"; false for comments and lines without '='.
bool key_value(const std::string& line, std::string* key, std::string* value) {
  std::string t = trim(line);
  if (t.empty() || t[0] == ';' || t[0] == '#')
    return false;
  size_t eq = t.find('=');
  if (eq == std::string::npos)
    return false;
  *key = trim(t.substr(0, eq));
  *value = trim(t.substr(eq + 1));
  return true;
}

}  // namespace

void set_profile_file(std::string_view name) {
  file_name() = std::string(name);
}

// A name containing '/' is used as a path as it stands. Otherwise the file lives in the user's
// config directory, or in ~/.config when Qt reports none.
std::string profile_path() {
  if (file_name().find('/') != std::string::npos)
    return file_name();
  QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (dir.isEmpty())
    dir = QDir::homePath() + QStringLiteral("/.config");
  return (dir + QLatin1Char('/') + QString::fromStdString(file_name())).toStdString();
}

// The first matching key in any section with a matching name wins, even in a later repeat of that
// section. Values are returned trimmed.
std::string get_profile_string(std::string_view section, std::string_view key,
                               std::string_view def) {
  std::string current;
  bool in_section = false;
  for (const std::string& line : read_lines()) {
    if (is_section(line, &current)) {
      in_section = same(current, section);
      continue;
    }
    std::string k, v;
    if (in_section && key_value(line, &k, &v) && same(k, key))
      return v;
  }
  return std::string(def);
}

bool write_profile_string(std::string_view section, std::string_view key, std::string_view value) {
  // A newline in the value would split it across two lines of the file.
  if (section.empty() || key.empty() || value.find('\n') != std::string_view::npos)
    return false;
  std::vector<std::string> lines = read_lines();
  std::string entry = std::string(key) + "=" + std::string(value);
  std::string current;
  bool in_section = false, done = false;
  size_t section_end = lines.size();
  bool found_section = false;
  // The scan stops at the first header after the matching section, so only the first section with
  // that name is searched or extended.
  for (size_t i = 0; i < lines.size() && !done; ++i) {
    if (is_section(lines[i], &current)) {
      if (in_section) {
        section_end = i;
        break;
      }
      in_section = same(current, section);
      found_section = found_section || in_section;
      continue;
    }
    std::string k, v;
    if (in_section && key_value(lines[i], &k, &v) && same(k, key)) {
      lines[i] = entry;
      done = true;
    }
  }
  if (!done && found_section) {
    // Insert after the section's last non-blank line.
    size_t at = section_end;
    while (at > 0 && trim(lines[at - 1]).empty())
      --at;
    lines.insert(lines.begin() + long(at), entry);
  } else if (!done) {
    // A new section is set off by a blank line unless the file already ends with one.
    if (!lines.empty() && !trim(lines.back()).empty())
      lines.push_back("");
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(entry);
  }
  QString path = QString::fromStdString(profile_path());
  QDir().mkpath(QFileInfo(path).absolutePath());
  // QSaveFile writes a temporary file and replaces the profile only on commit, so a failed write
  // leaves the old file whole.
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly))
    return false;
  std::string text;
  for (const std::string& l : lines)
    text += l + "\n";
  out.write(text.data(), qint64(text.size()));
  return out.commit();
}

}  // namespace plat
