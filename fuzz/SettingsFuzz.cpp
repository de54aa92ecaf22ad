// Feeds arbitrary settings files to the settings store's reader, then writes one value through the
// store and reads the file back: the value written must read back as it was, and every value of
// another key, or of another name of the same key, must survive the rewrite unchanged.
#include "platform/core/AtomicFile.h"
#include "platform/core/Settings.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "settings: %s\n", what);
  std::abort();
}

void RemoveStore();

// Kept for the whole run, so that the exit handler still finds it.
const std::string& StorePath() {
  static const std::string* path = [] {
    // A memory-backed folder where there is one: every store call locks, reads and rewrites the file.
    std::string dir = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    dir += "/tavro_settings_fuzz_XXXXXX";
    Check(::mkdtemp(dir.data()) != nullptr, "a folder for the store");
    std::atexit(RemoveStore);
    return new std::string(dir + "/registry.ini");
  }();
  return *path;
}

void RemoveStore() {
  const std::string& path = StorePath();
  ::unlink(path.c_str());
  ::unlink((path + ".lock").c_str());
  ::rmdir(path.substr(0, path.rfind('/')).c_str());
}

bool SameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string Trimmed(std::string key) {
  while (!key.empty() && key.back() == '\\') key.pop_back();
  while (!key.empty() && key.front() == '\\') key.erase(0, 1);
  return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string key = in.ConsumeRandomLengthString(64);
  const std::string name = in.ConsumeRandomLengthString(64);
  const std::string value = in.ConsumeRandomLengthString(64);
  const std::string otherKey = in.ConsumeRandomLengthString(64);
  const std::string text = in.ConsumeRemainingBytesAsString();
  Check(AtomicWriteFile(StorePath(), text), "the file is written");

  CSettingsStore store(StorePath());
  const CSettingsStore::Values sameKeyBefore = store.EnumValues(key);
  const CSettingsStore::Values otherBefore = store.EnumValues(otherKey);
  store.KeyExists(otherKey);
  store.GetString(otherKey, name);

  Check(store.SetString(key, name, value), "a value is stored");
  const std::optional<std::string> read = store.GetString(key, name);
  Check(read && *read == value, "a stored value reads back as written");
  for (size_t i = 0; i < sameKeyBefore.size(); ++i) {
    const auto& [n, v] = sameKeyBefore[i];
    bool first = !SameNoCase(n, name);
    for (size_t j = 0; first && j < i; ++j) first = !SameNoCase(sameKeyBefore[j].first, n);
    if (!first) continue;
    const std::optional<std::string> kept = store.GetString(key, n);
    Check(kept && *kept == v, "another name of the key keeps its value");
  }
  if (!SameNoCase(Trimmed(key), Trimmed(otherKey))) {
    Check(store.EnumValues(otherKey) == otherBefore, "another key keeps its values");
  }
  return 0;
}
