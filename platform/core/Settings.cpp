/*
 * Keeps settings as an INI file in which each section is a key holding name=value pairs. Every
 * operation takes a StoreLock and reads the whole file into a Document; a change prints the whole
 * document back through AtomicWriteFile. Keys are matched without regard to case after Normalise
 * strips their outer backslashes. A key such as "A\B" is a section of its own, tied to "A" only by
 * DeleteKey's prefix test.
 */
#include "platform/core/Settings.h"

#include "platform/core/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Section {
  std::string key;
  CSettingsStore::Values values;
};
using Document = std::vector<Section>;

std::mutex g_storeMutex;

// Folds only ASCII A to Z; all other bytes compare as written.
bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// Percent-escapes the bytes that would break the INI layout; `name` also escapes '=', brackets and comments.
std::string Escape(const std::string& s, bool name) {
  // Example: the name " a=b" becomes "%20a%3Db". Values keep '=', because Parse splits a line at
  // its first '='.
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    bool edgeSpace = c == ' ' && (i == 0 || i + 1 == s.size());
    bool special = c == '%' || c < 0x20 || c == 0x7F || edgeSpace ||
                   (name && (c == '=' || c == '[' || c == ']' || c == ';' || c == '#'));
    if (special) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A '%' not followed by two hex digits stays as it is, so a hand-edited "50%" reads back
    // unchanged.
    if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

Document Parse(const std::string& text) {
  Document doc;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    // An escaped name never starts with '[', so this test cannot take a pair line for a header.
    if (line.front() == '[' && line.back() == ']') {
      doc.push_back(Section{Unescape(line.substr(1, line.size() - 2)), {}});
      continue;
    }
    size_t eq = line.find('=');
    // Pairs before the first header have no section and are dropped, as are lines with no '='.
    if (eq == std::string::npos || doc.empty()) continue;
    doc.back().values.emplace_back(Unescape(line.substr(0, eq)), Unescape(line.substr(eq + 1)));
  }
  return doc;
}

std::string Print(const Document& doc) {
  std::string out;
  for (const Section& s : doc) {
    out += "[" + Escape(s.key, true) + "]\n";
    for (const auto& [name, value] : s.values) out += Escape(name, true) + "=" + Escape(value, false) + "\n";
    out += "\n";
  }
  return out;
}

// When a hand-edited file holds two matching sections, only the first is read or changed.
Section* Find(Document& doc, const std::string& key) {
  for (Section& s : doc)
    if (EqualNoCase(s.key, key)) return &s;
  return nullptr;
}

// Example: "\Soft\App\" becomes "Soft\App"; inner backslashes stay.
std::string Normalise(std::string key) {
  while (!key.empty() && key.back() == '\\') key.pop_back();
  while (!key.empty() && key.front() == '\\') key.erase(0, 1);
  return key;
}

void MakeDirs(const std::string& dir) {
  // Creates each prefix that ends before a '/' and then the whole path, mode 0700, ignoring mkdir
  // errors such as a folder that already exists. Example: "/h/u/.config" creates "/h", "/h/u",
  // then "/h/u/.config"; starting at 1 skips the empty prefix of an absolute path.
  for (size_t p = 1; p <= dir.size(); ++p) {
    if (p == dir.size() || dir[p] == '/') ::mkdir(dir.substr(0, p).c_str(), 0700);
  }
}

std::string DirOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Holds the process mutex and an exclusive flock on the store's lock file for one operation.
class StoreLock {
public:
  // The mutex orders this process's threads and the flock on "<path>.lock" orders other processes;
  // the folder is made first so the open can succeed. If the open fails, the operation goes on
  // under the mutex alone. The flock is retried when a signal interrupts it.
  explicit StoreLock(const std::string& path) : m_guard(g_storeMutex) {
    MakeDirs(DirOf(path));
    m_fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd >= 0) {
      while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~StoreLock() {
    // Closing the descriptor drops the flock; m_guard is destroyed after this body, so the mutex
    // is held until the file lock is gone.
    if (m_fd >= 0) ::close(m_fd);
  }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

private:
  std::lock_guard<std::mutex> m_guard;
  int m_fd = -1;
};

// The settings file is a few kilobytes; a larger one is not ours and is left alone.
constexpr size_t kMaxSettingsBytes = 4u << 20;

// The document in the file; a missing file is an empty document. Nothing when the file exists but
// cannot be read: a write must then fail and leave the file as it is rather than replace it.
std::optional<Document> Load(const std::string& path) {
  std::string text;
  switch (ReadFileUpTo(path, kMaxSettingsBytes, text)) {
    case FileRead::Read: return Parse(text);
    case FileRead::Missing: return Document{};
    // A file that is too large, not regular or unreadable gives nothing.
    default: return std::nullopt;
  }
}

}  // namespace

// XDG_CONFIG_HOME when set and non-empty, else $HOME/.config, else ./.config, each followed by
// kAppConfigFolder.
std::string SettingsDirectory() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home ? home : ".") + "/.config";
  }
  return base + "/" + kAppConfigFolder;
}

CSettingsStore& CSettingsStore::Instance() {
  static CSettingsStore store{std::string()};
  return store;
}

CSettingsStore::CSettingsStore(std::string filePath) : m_path(std::move(filePath)) {}

// An empty path, as Instance has, is resolved again at every call, so it follows the environment
// of that moment.
std::string CSettingsStore::ResolvePath() const { return m_path.empty() ? SettingsDirectory() + "/registry.ini" : m_path; }

bool CSettingsStore::KeyExists(const std::string& key) const {
  std::string path = ResolvePath();
  StoreLock lock(path);
  // Readers treat an unreadable file as empty and answer as if nothing were stored; writers fail
  // instead.
  Document doc = Load(path).value_or(Document{});
  return Find(doc, Normalise(key)) != nullptr;
}

bool CSettingsStore::CreateKey(const std::string& key) {
  std::string path = ResolvePath();
  StoreLock lock(path);
  std::optional<Document> loaded = Load(path);
  if (!loaded) return false;
  Document& doc = *loaded;
  if (Find(doc, Normalise(key))) return true;
  doc.push_back(Section{Normalise(key), {}});
  return AtomicWriteFile(path, Print(doc));
}

bool CSettingsStore::DeleteKey(const std::string& key) {
  std::string path = ResolvePath();
  StoreLock lock(path);
  std::optional<Document> loaded = Load(path);
  if (!loaded) return false;
  Document& doc = *loaded;
  std::string k = Normalise(key);
  // Example with k "Soft": "soft" and "Soft\App" go, but "Software" stays, since its byte after
  // the prefix is 'w', not a backslash.
  auto below = [&](const Section& s) {
    return EqualNoCase(s.key, k) || (s.key.size() > k.size() && EqualNoCase(s.key.substr(0, k.size()), k) &&
                                     s.key[k.size()] == '\\');
  };
  size_t before = doc.size();
  doc.erase(std::remove_if(doc.begin(), doc.end(), below), doc.end());
  // Nothing matched: false, and the file is not rewritten.
  if (doc.size() == before) return false;
  return AtomicWriteFile(path, Print(doc));
}

std::optional<std::string> CSettingsStore::GetString(const std::string& key, const std::string& name) const {
  std::string path = ResolvePath();
  StoreLock lock(path);
  Document doc = Load(path).value_or(Document{});
  Section* s = Find(doc, Normalise(key));
  if (!s) return std::nullopt;
  for (const auto& [n, v] : s->values)
    if (EqualNoCase(n, name)) return v;
  return std::nullopt;
}

bool CSettingsStore::SetString(const std::string& key, const std::string& name, const std::string& value) {
  std::string path = ResolvePath();
  StoreLock lock(path);
  std::optional<Document> loaded = Load(path);
  if (!loaded) return false;
  Document& doc = *loaded;
  Section* s = Find(doc, Normalise(key));
  if (!s) {
    doc.push_back(Section{Normalise(key), {}});
    s = &doc.back();
  }
  // The stored name keeps its spelling and place and only its value changes; a new pair goes at
  // the end of the section.
  auto it = std::find_if(s->values.begin(), s->values.end(), [&](const auto& p) { return EqualNoCase(p.first, name); });
  if (it != s->values.end()) {
    it->second = value;
  } else {
    s->values.emplace_back(name, value);
  }
  return AtomicWriteFile(path, Print(doc));
}

bool CSettingsStore::DeleteValue(const std::string& key, const std::string& name) {
  std::string path = ResolvePath();
  StoreLock lock(path);
  std::optional<Document> loaded = Load(path);
  if (!loaded) return false;
  Document& doc = *loaded;
  Section* s = Find(doc, Normalise(key));
  // False, with no write, when the key or the name is absent.
  if (!s) return false;
  auto it = std::find_if(s->values.begin(), s->values.end(), [&](const auto& p) { return EqualNoCase(p.first, name); });
  if (it == s->values.end()) return false;
  s->values.erase(it);
  return AtomicWriteFile(path, Print(doc));
}

CSettingsStore::Values CSettingsStore::EnumValues(const std::string& key) const {
  std::string path = ResolvePath();
  StoreLock lock(path);
  Document doc = Load(path).value_or(Document{});
  Section* s = Find(doc, Normalise(key));
  // A copy of the pairs in file order, names and values unescaped; empty when the key is missing.
  return s ? s->values : Values{};
}

// Built by appending: GCC 12 reports a false out-of-bounds copy for a temporary string of a long
// literal joined with operator+ once the standard headers come precompiled.
std::string AppSubKey(const char* name) {
  std::string key(kAppRegistryKey);
  key += '\\';
  key += name;
  return key;
}
