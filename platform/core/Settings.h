// The settings store that stands in for the registry of the current user: hierarchical keys
// ("Software\\Velmor_PPKD-AV1.00_GB2312.exe\\USB") holding named string values, kept in one INI file
// under $XDG_CONFIG_HOME. Every call re-reads the file and writes it back atomically under a file
// lock, so running copies of the program share one store. Thread safe.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

class CSettingsStore {
public:
  using Values = std::vector<std::pair<std::string, std::string>>;

  // The store of this user: $XDG_CONFIG_HOME (or ~/.config) / the application key name / registry.ini.
  static CSettingsStore& Instance();
  // A store in an explicit file (tests, tools).
  explicit CSettingsStore(std::string filePath);

  bool KeyExists(const std::string& key) const;
  bool CreateKey(const std::string& key);
  // Deletes the key, its values and every key below it.
  bool DeleteKey(const std::string& key);
  std::optional<std::string> GetString(const std::string& key, const std::string& name) const;
  // Creates the key when missing.
  bool SetString(const std::string& key, const std::string& name, const std::string& value);
  bool DeleteValue(const std::string& key, const std::string& name);
  // The values of one key, in the order they were first written.
  Values EnumValues(const std::string& key) const;
  const std::string& FilePath() const { return m_path; }

private:
  std::string m_path;  // empty: resolve from the environment at every call
  std::string ResolvePath() const;
};

// The application's registry key and its folder name in the configuration directory.
inline constexpr const char* kAppRegistryKey = "Software\\Velmor_PPKD-AV1.00_GB2312.exe";
inline constexpr const char* kAppConfigFolder = "Velmor_PPKD-AV1.00_GB2312.exe";
// A key under the application's key: "<kAppRegistryKey>\\<name>".
std::string AppSubKey(const char* name);
// The directory that holds the settings file (created on demand).
std::string SettingsDirectory();
