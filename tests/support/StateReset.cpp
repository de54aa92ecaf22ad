// Before every test the program's shared state is put back as the program's start-up puts it
// (ResetSharedState), and the process as the suite began: its environment as it started, and a
// settings store (the registry) of its own, empty as on a machine the program never ran on. So no test
// depends on what an earlier one in the same process left behind (the suites also run shuffled), and
// no test reads or writes the settings of the user who runs it.
#include "model/GlobalData.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

extern char** environ;

namespace {

using Environment = std::map<std::string, std::string>;

Environment EnvironmentNow() {
  Environment env;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text(*entry);
    const size_t eq = text.find('=');
    if (eq != std::string_view::npos) env.emplace(text.substr(0, eq), text.substr(eq + 1));
  }
  return env;
}

// The settings folder of this process (XDG_CONFIG_HOME), removed when the process ends, and the
// environment the suite began with, that folder set in it.
class ProcessStart {
public:
  ProcessStart() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavro-test-settings-XXXXXX").string();
    if (::mkdtemp(pattern.data())) m_settings = pattern;
    if (!m_settings.empty()) ::setenv("XDG_CONFIG_HOME", m_settings.c_str(), 1);
    m_environment = EnvironmentNow();
  }
  ~ProcessStart() {
    std::error_code ignored;
    if (!m_settings.empty()) std::filesystem::remove_all(m_settings, ignored);
  }
  ProcessStart(const ProcessStart&) = delete;
  ProcessStart& operator=(const ProcessStart&) = delete;

  void PutBack() const {
    for (const auto& [name, value] : EnvironmentNow())
      if (!m_environment.count(name)) ::unsetenv(name.c_str());
    for (const auto& [name, value] : m_environment) {
      const char* now = std::getenv(name.c_str());
      if (!now || value != now) ::setenv(name.c_str(), value.c_str(), 1);
    }
    if (m_settings.empty()) return;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(m_settings, ignored))
      std::filesystem::remove_all(entry.path(), ignored);
  }

private:
  std::string m_settings;
  Environment m_environment;
};

class StateReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    static const ProcessStart s_start;
    s_start.PutBack();
    ResetSharedState();
  }
};

const bool g_installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new StateReset);
  return true;
}();

}  // namespace
